/*
 * Checks a store's data file before LMDB opens it, and reads what it can from a damaged one.
 * checkDataFile goes from cheap tests to costly ones, headers, then file length, then every tree,
 * and only after these rewrites a lost header from the good one. DamagedDataFile reads the headers
 * once, or has one made from the pages when both are lost, and serves the tree walk and the page
 * scan from that state. Most failures leave through openFail, which adds the folder and a readable
 * cause to the code, while holdsRows answers false instead.
 */
#include "platform/objectstore/data_file_check.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/objectstore/data_file/header_from_pages.h"
#include "platform/objectstore/data_file/page_format.h"
#include "platform/objectstore/data_file/page_scan.h"
#include "platform/objectstore/data_file/salvage_walk.h"
#include "platform/objectstore/data_file/tree_check.h"
#include "platform/objectstore/errors.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore::detail {
namespace {

// Less free room than this is a full disk: a store cannot even write its first commit.
constexpr std::uint64_t kRoomNeeded = 256 * 1024;

constexpr const char* kNotAStore = "the data file is not a store";

// Takes system error numbers as well as LMDB's own codes, which are negative and so never collide
// with them. mdb_strerror covers both kinds for the rest.
std::string causeOf(int rc) {
  switch (rc) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "the folder or its files are read-only";
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk is full (this user's quota is used up)";
    case MDB_INVALID:
      return kNotAStore;
    case MDB_VERSION_MISMATCH:
      return "the data file was written by another store version";
    case MDB_CORRUPTED:
      return "the data file is damaged";
    default:
      return mdb_strerror(rc);
  }
}

// True when no other process has the store open: LMDB holds a shared lock on the first byte of its
// lock file while an environment is open.
bool aloneOnStore(const std::filesystem::path& directory) {
  datafile::File lock;
  lock.fd = ::open((directory / "lock.mdb").c_str(), O_RDWR | O_CLOEXEC);
  // Without a lock file nobody has the store open. Any other failure proves nothing, so it counts
  // as not alone.
  if (lock.fd < 0) return errno == ENOENT;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 1;
  // F_GETLK takes no lock: it sets the type to F_UNLCK when a write lock could be placed, and
  // otherwise describes the lock in the way. Locks of the calling process do not show up, and a
  // failed query counts as not alone.
  return ::fcntl(lock.fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

// True when most of the file's first pages after the headers carry their own number and a page
// kind: a store whose two headers were both lost, not some other file.
bool holdsStorePages(int fd, std::uint64_t fileSize) { return datafile::pageSizeOfPages(fd, fileSize) != 0; }

// True when the file system of `directory` (or of its nearest existing parent) has no room left for
// this user: a write that ran out of room can come back as a short write, which LMDB reports as an
// input/output error.
bool diskIsFull(std::filesystem::path directory) {
  std::error_code error;
  while (!directory.empty() && !std::filesystem::exists(directory, error)) {
    // The root is its own parent, so without this the loop would never end.
    if (directory == directory.parent_path()) break;
    directory = directory.parent_path();
  }
  struct statvfs fs {};
  if (::statvfs(directory.c_str(), &fs) != 0) return false;
  // Counts only blocks open to ordinary users: 63 free blocks of 4096 bytes make 258048, below the
  // 262144 needed, while 64 are just enough. Running out of file entries is also a full disk, but
  // a file system that reports a total of zero entries keeps no such count.
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize < kRoomNeeded ||
         (fs.f_files > 0 && fs.f_favail == 0);
}

}  // namespace

// Always throws, and callers rely on that by going on without a return. The code is changed before
// the text is made, so the error's number and its words name the same cause.
void openFail(const std::filesystem::path& directory, int rc, const std::string& context) {
  if (rc == EIO && diskIsFull(directory)) rc = ENOSPC;
  std::string detail = directory.string() + ": " + causeOf(rc);
  if (!context.empty()) detail += " (" + context + ")";
  throw StorageError("store open failed", rc, detail);
}

// Always throws, with a type of its own, so a caller can tell a file that is no store from a store
// that fails to open.
void foreignFileFail(const std::filesystem::path& directory, const std::string& context) {
  throw ForeignFileError(directory.string() + ": " + kNotAStore + " (" + context + ")");
}

namespace {

// Opens the data file read-only into `file`; returns its size.
std::uint64_t openForReading(const std::filesystem::path& directory, datafile::File& file) {
  const std::filesystem::path path = directory / "data.mdb";
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Here a missing file is an error, unlike in checkDataFile, where it means a new store.
  if (file.fd < 0) openFail(directory, errno, "data.mdb");
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) openFail(directory, errno, "data.mdb");
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

// Returns quietly for a missing or empty file and for a store another process has open; in those
// cases recognise is not called. It runs after the trees prove sound and before anything is
// written, so if it throws, the file is left as it was.
void checkDataFile(const std::filesystem::path& directory, const std::function<void()>& recognise) {
  const std::filesystem::path path = directory / "data.mdb";
  datafile::File file;
  file.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  bool writable = file.fd >= 0;
  // Reading is enough for all the checks. That the file cannot be written matters only later, if a
  // header has to be restored.
  if (file.fd < 0 && (errno == EACCES || errno == EROFS))
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) {
    if (errno == ENOENT) return;  // a new store
    openFail(directory, errno, "data.mdb");
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) openFail(directory, errno, "data.mdb");
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  if (fileSize == 0) return;  // LMDB starts an empty file afresh

  const datafile::Headers headers = datafile::readHeaders(file.fd, fileSize);
  const auto& metas = headers.metas;
  const std::uint64_t pageSize = headers.pageSize;
  if (!metas[0] && !metas[1]) {
    // Tells a store that lost both headers from a file that never was one, so the two are reported
    // under different codes.
    if (holdsStorePages(file.fd, fileSize))
      openFail(directory, MDB_CORRUPTED, "both of its headers are unreadable");
    openFail(directory, MDB_INVALID, "no readable header in " + std::to_string(fileSize) + " bytes");
  }

  // LMDB opens the newest header; every page it reaches must be inside the file.
  const int newest = headers.newest();
  const datafile::Meta& meta = *metas[newest];
  const std::uint64_t pages = fileSize / pageSize;
  // The division drops a partial last page: with a last page of 9 and pages of 4096 bytes, a file
  // of 40000 bytes holds 9 whole pages of the 10 needed and is refused.
  if (pages < meta.lastPage + 1) {
    openFail(directory, MDB_CORRUPTED,
             "the file is cut short: it holds " + std::to_string(pages) + " of " +
                 std::to_string(meta.lastPage + 1) + " pages");
  }
  // Another process may be writing this very moment; it saw a sound file when it opened.
  if (!aloneOnStore(directory)) return;
  if (const std::string problem = datafile::checkTrees(file.fd, pageSize, meta.lastPage, meta).problem;
      !problem.empty())
    openFail(directory, MDB_CORRUPTED, problem);
  if (recognise) recognise();
  // At most one header is bad here, since losing both has failed above. The newest one is
  // therefore the good one whenever the other is to be restored.
  const int bad = !metas[0] ? 0 : !metas[1] ? 1 : -1;
  if (bad < 0) return;
  if (!writable) openFail(directory, EACCES, "one of its two headers is unreadable and cannot be restored");
  std::vector<std::uint8_t> page(pageSize);
  if (!datafile::readAt(file.fd, page.data(), page.size(), static_cast<std::uint64_t>(newest) * pageSize)) {
    openFail(directory, EIO, "data.mdb");
  }
  const std::uint64_t slot = static_cast<std::uint64_t>(bad);
  // A page begins with its own number, so the copy must carry that of its new place: with header 0
  // lost, page 1 is copied and its first 8 bytes become 0.
  std::memcpy(page.data(), &slot, sizeof(slot));
  // A short write counts as failure too, and the sync makes sure the header has reached the disk
  // before the store is reported as sound.
  if (::pwrite(file.fd, page.data(), page.size(), static_cast<off_t>(slot * pageSize)) !=
          static_cast<ssize_t>(page.size()) ||
      ::fdatasync(file.fd) != 0) {
    openFail(directory, MDB_CORRUPTED, "one of its two headers is unreadable and could not be restored");
  }
}

// What the constructor learns once and the const methods share. made is filled only when both
// headers are lost and the pages still reveal a page size.
struct DamagedDataFile::State {
  std::filesystem::path directory;
  datafile::File file;
  std::uint64_t fileSize = 0;
  datafile::Headers headers;
  std::uint64_t pageSize = 0;  // 0: no page of a store
  datafile::PagesHeader made;  // with both headers lost
  bool headerRead() const { return headers.metas[0] || headers.metas[1]; }
};

// Throws only when the file cannot be opened or examined. Damage is kept in the state, and salvage
// or scan fails later if too little is left for it.
DamagedDataFile::DamagedDataFile(const std::filesystem::path& directory) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.directory = directory;
  s.fileSize = openForReading(directory, s.file);
  s.headers = datafile::readHeaders(s.file.fd, s.fileSize);
  s.pageSize = s.headers.pageSize;
  if (s.headerRead()) return;
  s.pageSize = datafile::pageSizeOfPages(s.file.fd, s.fileSize);
  if (s.pageSize != 0) s.made = datafile::headerFromPages(s.file.fd, s.pageSize, s.fileSize / s.pageSize);
}

// Defined after State, because destroying the state needs its complete type.
DamagedDataFile::~DamagedDataFile() = default;

// Needs a header, read or made from the pages. Either one implies a page size, so the division
// below cannot be by zero.
SalvageCounts DamagedDataFile::salvage(const SalvageVisitor& visitor) const {
  const State& s = *state_;
  if (!s.headerRead() && !s.made.meta)
    openFail(s.directory, MDB_CORRUPTED, "both of its headers are unreadable");
  const datafile::Meta& meta = s.headerRead() ? *s.headers.metas[s.headers.newest()] : *s.made.meta;
  return datafile::walkTrees(s.file.fd, s.pageSize, s.fileSize / s.pageSize, meta, s.headerRead(), visitor);
}

// Needs only the page size, so it can still work where salvage fails for want of a header.
std::uint64_t DamagedDataFile::scan(const PageScanVisitor& visitor) const {
  const State& s = *state_;
  if (s.pageSize == 0)
    openFail(s.directory, MDB_INVALID, "no page of a store in " + std::to_string(s.fileSize) + " bytes");
  return datafile::scanPages(s.file.fd, s.pageSize, s.fileSize / s.pageSize, visitor);
}

std::uint64_t DamagedDataFile::newestCommit() const {
  const State& s = *state_;
  // With both headers lost this comes from the pages, and it keeps its initial value when no page
  // size was found either.
  return s.headerRead() ? s.headers.metas[s.headers.newest()]->txnid : s.made.newestCommit;
}

bool DamagedDataFile::headerRead() const { return state_->headerRead(); }

SalvageCounts salvageDataFile(const std::filesystem::path& directory, const SalvageVisitor& visitor) {
  return DamagedDataFile(directory).salvage(visitor);
}

std::uint64_t scanDataFile(const std::filesystem::path& directory, const PageScanVisitor& visitor) {
  return DamagedDataFile(directory).scan(visitor);
}

// Gives empty contents when neither header can be read. The entry counts are those the records
// claim, not counted from the pages, and damaged pages are left out without an error.
DataFileContents readDataFileContents(const std::filesystem::path& directory) {
  DataFileContents contents;
  datafile::File file;
  const std::uint64_t fileSize = openForReading(directory, file);
  const datafile::Headers headers = datafile::readHeaders(file.fd, fileSize);
  if (!headers.metas[0] && !headers.metas[1]) return contents;
  const datafile::Meta& meta = *headers.metas[headers.newest()];
  contents.mainEntries = meta.dbs[1].entries;
  SalvageVisitor visitor;
  visitor.treeEntries = [&contents](const std::string& name, std::uint64_t entries) {
    contents.databases[name] = entries;
  };
  // Only this tree is read for its keys; the others are known from their records in the table of
  // trees.
  visitor.wanted = [](const std::string& name) { return name == stored::kMeta; };
  visitor.entry = [&contents](const SalvagedEntry& entry) {
    // Copied into a string, as the entry points into a page buffer that lasts only for the walk.
    contents.metaKeys.emplace(reinterpret_cast<const char*>(entry.key.data()), entry.key.size());
  };
  datafile::walkTrees(file.fd, headers.pageSize, fileSize / headers.pageSize, meta, true, visitor);
  return contents;
}

// True once a single entry with a positive id passes the row check. A file that cannot be opened
// or shows no page size gives false, not an error.
bool holdsRows(const std::filesystem::path& directory, const std::function<bool(std::uint32_t)>& knownMark) {
  bool found = false;
  PageScanVisitor visitor;
  visitor.done = [&found] { return found; };
  visitor.entry = [&](const ScannedEntry& entry) {
    std::int64_t id = 0;
    // The scan hands on only keys of exactly 8 bytes, so this copy stays inside the key.
    std::memcpy(&id, entry.key.data(), sizeof(id));
    const auto proven =
        provenRow(id, entry.value, [&knownMark](std::uint32_t mark) { return knownMark(mark) ? 1u : 0u; });
    // Keeps an earlier success, because the remaining entries of the same page still arrive after
    // the first proven row.
    found = found || (id > 0 && proven && proven->checked);
  };
  // The pages alone tell: no header made from them is needed.
  datafile::File file;
  file.fd = ::open((directory / "data.mdb").c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0) return false;
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  // One readable header is enough for the size; only without any is it worked out from the pages.
  std::uint64_t pageSize = datafile::readHeaders(file.fd, fileSize).pageSize;
  if (pageSize == 0) pageSize = datafile::pageSizeOfPages(file.fd, fileSize);
  if (pageSize == 0) return false;
  datafile::scanPages(file.fd, pageSize, fileSize / pageSize, visitor);
  return found;
}

}  // namespace qv::objectstore::detail
