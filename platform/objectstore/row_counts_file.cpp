#include "platform/objectstore/row_counts_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_internal.h"

namespace qv::objectstore::detail {
namespace {

constexpr const char* kFileName = "row-counts";
constexpr std::size_t kSlotBytes = 16384;

template <class Number>
bool readNumber(std::string_view& text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool skip(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// "txn <n>\n", "e<entity> <rows>\n" per entity, then its check line; what follows is an older
// record's rest.
std::optional<RowCounts> parseSlot(std::string_view slot) {
  const std::size_t line = slot.find("\nC ");
  const std::size_t end = line == std::string_view::npos ? line : slot.find('\n', line + 1);
  if (end == std::string_view::npos || slot.substr(0, end + 1) != withCheck(slot.substr(0, line + 1)))
    return std::nullopt;
  RowCounts counts;
  std::string_view text = slot.substr(0, line + 1);
  if (!skip(text, "txn ") || !readNumber(text, counts.txn) || !skip(text, "\n")) return std::nullopt;
  while (!text.empty()) {
    std::uint32_t entity = 0;
    std::uint64_t rows = 0;
    if (!skip(text, "e") || !readNumber(text, entity) || !skip(text, " ") || !readNumber(text, rows) ||
        !skip(text, "\n"))
      return std::nullopt;
    counts.rows[entity] = rows;
  }
  return counts;
}

}  // namespace

int openRowCountsFile(const std::filesystem::path& directory) {
  return ::open((directory / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

RowCounts rowCountsOf(MDB_txn* txn, const std::vector<EntityInfo>& entities) {
  RowCounts counts;
  counts.txn = mdb_txn_id(txn);
  for (const EntityInfo& info : entities) {
    if (!info.present) continue;
    MDB_stat stat{};
    if (mdb_stat(txn, info.dbi, &stat) == 0) counts.rows[info.schema->id.id] = stat.ms_entries;
  }
  return counts;
}

void writeRowCounts(int fd, const RowCounts& counts) noexcept {
  if (fd < 0) return;
  try {
    std::string text = "txn " + std::to_string(counts.txn) + "\n";
    for (const auto& [entity, rows] : counts.rows)
      text += "e" + std::to_string(entity) + " " + std::to_string(rows) + "\n";
    text = withCheck(text);
    if (text.size() > kSlotBytes) return;
    const auto offset = static_cast<off_t>((counts.txn % 2) * kSlotBytes);
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), offset);
  } catch (...) {
    // Out of memory: the counts stay those of an older commit.
  }
}

std::optional<RowCounts> readRowCounts(const std::filesystem::path& directory) {
  std::ifstream in(directory / kFileName, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<RowCounts> newest;
  for (std::size_t at = 0; at < file.size(); at += kSlotBytes) {
    const auto counts = parseSlot(std::string_view(file).substr(at, kSlotBytes));
    if (counts && (!newest || counts->txn > newest->txn)) newest = counts;
  }
  return newest;
}

}  // namespace qv::objectstore::detail
