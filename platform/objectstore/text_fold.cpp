/*
 * Folds UTF-8 text for caseless comparison in two stages: one pass lower-cases A-Z and notes
 * whether a byte above 0x7F turned up, and only then does ICU redo the whole text. The ICU map is
 * opened on first need and shared by later calls.
 */
#include "platform/objectstore/text_fold.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <cstring>

namespace qv::objectstore {
namespace {

const UCaseMap* caseMap() {
  static UCaseMap* map = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* m = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    return U_FAILURE(status) ? nullptr : m;
  }();
  return map;
}

}  // namespace

void foldCaseInto(std::string_view utf8, std::string& out) {
  // The buffer is resized before the text is read, so `utf8` must not view `out` itself.
  out.resize(utf8.size());
  bool ascii = true;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    ascii &= c < 0x80;
    out[i] = static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
  }
  if (ascii) return;
  const UCaseMap* map = caseMap();
  out.resize(utf8.size() * 3 + 16);
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = map ? ucasemap_utf8FoldCase(map, out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                                          static_cast<int32_t>(utf8.size()), &status)
                  : -1;
  // ICU has returned the full length it needs; the status is reset because ICU calls do nothing
  // when entered with a failure.
  if (status == U_BUFFER_OVERFLOW_ERROR && n > 0) {
    out.resize(static_cast<std::size_t>(n));
    status = U_ZERO_ERROR;
    n = ucasemap_utf8FoldCase(map, out.data(), n, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
  }
  if (!map || U_FAILURE(status) || n < 0) {
    // Malformed text: compare it as it is rather than fail the whole query.
    out.assign(utf8);
    return;
  }
  out.resize(static_cast<std::size_t>(n));
}

bool isAscii(std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, p, 8);
    // The mask picks the top bit of eight bytes at once, so byte order does not matter.
    if (chunk & 0x8080808080808080ULL) return false;
  }
  for (; n > 0; --n, ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  return true;
}

std::string foldCase(std::string_view utf8) {
  std::string out;
  foldCaseInto(utf8, out);
  return out;
}

}  // namespace qv::objectstore
