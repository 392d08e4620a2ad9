#include "platform/objectstore/row_counts_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <string>
#include <string_view>

#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore::detail {
namespace {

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

bool readWord(std::string_view& text, std::string& out) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos || end == 0) return false;
  out.assign(text.substr(0, end));
  text.remove_prefix(end);
  return true;
}

// "txn <n>\n", "store <identity>\n", "last <page>\n", "e<entity> <rows>\n" per entity, then its
// check line; what follows is an older record's rest. A slot without the identity and last page
// (written before they were) is not tied to any file and not believed.
std::optional<RowCounts> parseSlot(std::string_view slot) {
  const std::size_t line = slot.find("\nC ");
  const std::size_t end = line == std::string_view::npos ? line : slot.find('\n', line + 1);
  if (end == std::string_view::npos || slot.substr(0, end + 1) != withCheck(slot.substr(0, line + 1)))
    return std::nullopt;
  RowCounts counts;
  std::string_view text = slot.substr(0, line + 1);
  if (!skip(text, "txn ") || !readNumber(text, counts.txn) || !skip(text, "\n") || !skip(text, "store ") ||
      !readWord(text, counts.store) || !skip(text, "\n") || !skip(text, "last ") ||
      !readNumber(text, counts.lastPage) || !skip(text, "\n"))
    return std::nullopt;
  while (!text.empty()) {
    std::uint32_t entity = 0;
    std::uint64_t rows = 0;
    if (!skip(text, stored::kRows) || !readNumber(text, entity) || !skip(text, " ") ||
        !readNumber(text, rows) || !skip(text, "\n"))
      return std::nullopt;
    counts.rows[entity] = rows;
  }
  return counts;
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

}  // namespace

std::filesystem::path rowCountsFileOf(const std::filesystem::path& directory) {
  return directory / "row-counts";
}

int openRowCountsFile(const std::filesystem::path& directory) {
  return ::open(rowCountsFileOf(directory).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

int commitRecordingCounts(Env& env, MDB_txn* txn, const std::vector<EntityInfo>& entities) {
  RowCounts counts = rowCountsOf(txn, entities);
  std::lock_guard inOrder(env.countsMutex);
  if (const int rc = mdb_txn_commit(txn); rc != 0) return rc;
  // Held in order with the commits: the newest header is this commit's.
  MDB_envinfo info{};
  if (mdb_env_info(env.env, &info) != 0 || env.identity.empty()) return 0;
  // A commit that wrote nothing made no header: the counts kept are still those of the newest.
  if (info.me_last_txnid != counts.txn) return 0;
  counts.store = env.identity;
  counts.lastPage = info.me_last_pgno;
  writeRowCounts(env.countsFd, counts);
  return 0;
}

void writeRowCounts(int fd, const RowCounts& counts) noexcept {
  if (fd < 0) return;
  try {
    std::string text = "txn " + std::to_string(counts.txn) + "\nstore " + counts.store + "\nlast " +
                       std::to_string(counts.lastPage) + "\n";
    for (const auto& [entity, rows] : counts.rows)
      text += stored::name(stored::kRows, entity) + " " + std::to_string(rows) + "\n";
    text = withCheck(text);
    if (text.size() > kSlotBytes) return;
    const auto offset = static_cast<off_t>((counts.txn % 2) * kSlotBytes);
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), offset);
  } catch (...) {
    // Out of memory: the counts stay those of an older commit.
  }
}

std::optional<RowCounts> readRowCounts(const std::filesystem::path& directory) {
  const int fd = ::open(rowCountsFileOf(directory).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<RowCounts> newest;
  // The second slot's write ends the file wherever its record ends; no write reaches past it.
  if (::fstat(fd, &st) == 0 && st.st_size <= static_cast<off_t>(2 * kSlotBytes)) {
    std::string slot(kSlotBytes, '\0');
    for (std::size_t at = 0; at < 2 * kSlotBytes; at += kSlotBytes) {
      const ssize_t n = ::pread(fd, slot.data(), slot.size(), static_cast<off_t>(at));
      if (n <= 0) break;
      const auto counts = parseSlot(std::string_view(slot).substr(0, static_cast<std::size_t>(n)));
      if (counts && (!newest || counts->txn > newest->txn)) newest = counts;
    }
  }
  ::close(fd);
  return newest;
}

}  // namespace qv::objectstore::detail
