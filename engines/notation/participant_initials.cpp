/*
 * Builds avatar initials by decoding the name, splitting it at blanks, cutting whole grapheme
 * clusters from the outer words and upper-casing the result; ICU does the Unicode work, so
 * positions here count UTF-16 units, not bytes.
 */
#include "engines/notation/participant_initials.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace qv {
namespace {

// U+FEFF lacks the Unicode White_Space property, so it needs its own test.
bool isBlank(UChar32 c) { return u_isUWhiteSpace(c) || c == 0xFEFF; }

std::vector<icu::UnicodeString> splitWords(const icu::UnicodeString& text) {
  std::vector<icu::UnicodeString> words;
  // -1 means that no word is open, so runs of blanks add no empty words.
  int32_t start = -1;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    if (isBlank(text.char32At(i))) {
      if (start >= 0) words.emplace_back(text, start, i - start);
      start = -1;
    } else if (start < 0) {
      start = i;
    }
  }
  if (start >= 0) words.emplace_back(text, start);
  return words;
}

// The first `count` extended grapheme clusters of the word, so an emoji or an accented letter stays whole.
icu::UnicodeString leadingClusters(const icu::UnicodeString& word, int count) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Without a break iterator, count code points, which at least keeps surrogate pairs whole.
  if (U_FAILURE(status)) return icu::UnicodeString(word, 0, word.moveIndex32(0, count));
  clusters->setText(word);
  int32_t end = clusters->first();
  for (int i = 0; i < count; ++i) {
    const int32_t next = clusters->next();
    if (next == icu::BreakIterator::DONE) break;
    end = next;
  }
  return icu::UnicodeString(word, 0, end);
}

}  // namespace

std::string participantInitials(std::string_view name) {
  const auto words = splitWords(
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))));
  if (words.empty()) return "?";
  icu::UnicodeString initials = words.size() == 1
                                    ? leadingClusters(words.front(), 2)
                                    : leadingClusters(words.front(), 1) + leadingClusters(words.back(), 1);
  // The root locale keeps the result independent of the user's language; upper-casing can lengthen
  // it, as "ß" becomes "SS".
  initials.toUpper(icu::Locale::getRoot());
  std::string out;
  initials.toUTF8String(out);
  return out;
}

}  // namespace qv
