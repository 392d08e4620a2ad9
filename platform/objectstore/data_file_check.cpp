#include "platform/objectstore/data_file_check.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/objectstore/errors.h"

namespace qv::objectstore::detail {
namespace {

// LMDB 0.9's on-disk header page (64-bit build): a page header, then the meta record. These
// layouts are LMDB's file format and must match it exactly.
struct PageHeader {
  std::uint64_t pgno;
  std::uint16_t pad;
  std::uint16_t flags;
  std::uint16_t lower;
  std::uint16_t upper;
};
struct DbRecord {
  std::uint32_t pad;  // the free list's record keeps the page size here
  std::uint16_t flags;
  std::uint16_t depth;
  std::uint64_t branchPages;
  std::uint64_t leafPages;
  std::uint64_t overflowPages;
  std::uint64_t entries;
  std::uint64_t root;
};
struct Meta {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint64_t address;
  std::uint64_t mapSize;
  DbRecord dbs[2];
  std::uint64_t lastPage;
  std::uint64_t txnid;
};
static_assert(sizeof(PageHeader) == 16 && sizeof(DbRecord) == 48 && sizeof(Meta) == 136);

constexpr std::uint16_t kMetaPageFlag = 0x08;
constexpr std::uint32_t kMagic = 0xBEEFC0DE;
constexpr std::uint32_t kDataVersion = 1;
constexpr std::uint64_t kNoPage = ~std::uint64_t{0};
constexpr std::size_t kHeaderBytes = sizeof(PageHeader) + sizeof(Meta);

std::string causeOf(int rc) {
  switch (rc) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "the folder or its files are read-only";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case MDB_INVALID:
      return "the data file is not a store";
    case MDB_VERSION_MISMATCH:
      return "the data file was written by another store version";
    case MDB_CORRUPTED:
    case MDB_PAGE_NOTFOUND:
      return "the data file is damaged";
    default:
      return mdb_strerror(rc);
  }
}

struct File {
  int fd = -1;
  ~File() {
    if (fd >= 0) ::close(fd);
  }
};

bool readAt(int fd, void* out, std::size_t size, std::uint64_t offset) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

// True when no other process has the store open: LMDB holds a shared lock on the first byte of its
// lock file while an environment is open.
bool aloneOnStore(const std::filesystem::path& directory) {
  File lock;
  lock.fd = ::open((directory / "lock.mdb").c_str(), O_RDWR | O_CLOEXEC);
  if (lock.fd < 0) return errno == ENOENT;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = 1;
  return ::fcntl(lock.fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

std::uint32_t pageSizeOf(const Meta& m) { return m.dbs[0].pad; }

// The header in slot `slot` (page 0 or 1), if it is a sound LMDB header.
std::optional<Meta> readMeta(int fd, std::uint64_t pageSize, std::uint64_t slot) {
  std::uint8_t raw[kHeaderBytes];
  if (!readAt(fd, raw, sizeof(raw), slot * pageSize)) return std::nullopt;
  PageHeader page;
  Meta meta;
  std::memcpy(&page, raw, sizeof(page));
  std::memcpy(&meta, raw + sizeof(page), sizeof(meta));
  const std::uint32_t size = pageSizeOf(meta);
  if (page.pgno != slot || (page.flags & kMetaPageFlag) == 0 || meta.magic != kMagic ||
      meta.version != kDataVersion)
    return std::nullopt;
  if (size != pageSize || size < 512 || size > 65536 || (size & (size - 1)) != 0) return std::nullopt;
  if (meta.lastPage < 1) return std::nullopt;
  for (const DbRecord& db : meta.dbs) {
    if (db.root != kNoPage && (db.root < 2 || db.root > meta.lastPage)) return std::nullopt;
  }
  return meta;
}

}  // namespace

void openFail(const std::filesystem::path& directory, int rc, const std::string& context) {
  std::string detail = directory.string() + ": " + causeOf(rc);
  if (!context.empty()) detail += " (" + context + ")";
  throw StorageError("store open failed", rc, detail);
}

void checkDataFile(const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / "data.mdb";
  File file;
  file.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  bool writable = file.fd >= 0;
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

  // The page size is in the header itself; when page 0 is unreadable, try the sizes LMDB uses.
  std::vector<std::uint64_t> pageSizes;
  {
    std::uint8_t raw[kHeaderBytes];
    Meta first;
    if (readAt(file.fd, raw, sizeof(raw), 0)) {
      std::memcpy(&first, raw + sizeof(PageHeader), sizeof(first));
      pageSizes.push_back(pageSizeOf(first));
    }
    for (std::uint64_t size : {4096, 8192, 16384, 65536}) pageSizes.push_back(size);
  }
  std::optional<Meta> metas[2];
  std::uint64_t pageSize = 0;
  for (std::uint64_t size : pageSizes) {
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0 || fileSize < 2 * size) continue;
    metas[0] = readMeta(file.fd, size, 0);
    metas[1] = readMeta(file.fd, size, 1);
    if (metas[0] || metas[1]) {
      pageSize = size;
      break;
    }
  }
  if (!metas[0] && !metas[1]) {
    openFail(directory, MDB_INVALID, "no readable header in " + std::to_string(fileSize) + " bytes");
  }

  // LMDB opens the newest header; every page it reaches must be inside the file.
  const int newest = !metas[0] ? 1 : !metas[1] ? 0 : (metas[1]->txnid > metas[0]->txnid ? 1 : 0);
  const Meta& meta = *metas[newest];
  const std::uint64_t pages = fileSize / pageSize;
  if (pages < meta.lastPage + 1) {
    openFail(directory, MDB_CORRUPTED,
             "the file is cut short: it holds " + std::to_string(pages) + " of " +
                 std::to_string(meta.lastPage + 1) + " pages");
  }
  const int bad = !metas[0] ? 0 : !metas[1] ? 1 : -1;
  // Another process may be writing a header this very moment; it saw a sound file when it opened.
  if (bad < 0 || !aloneOnStore(directory)) return;
  if (!writable) openFail(directory, EACCES, "one of its two headers is unreadable and cannot be restored");
  std::vector<std::uint8_t> page(pageSize);
  if (!readAt(file.fd, page.data(), page.size(), static_cast<std::uint64_t>(newest) * pageSize)) {
    openFail(directory, EIO, "data.mdb");
  }
  const std::uint64_t slot = static_cast<std::uint64_t>(bad);
  std::memcpy(page.data(), &slot, sizeof(slot));
  if (::pwrite(file.fd, page.data(), page.size(), static_cast<off_t>(slot * pageSize)) !=
          static_cast<ssize_t>(page.size()) ||
      ::fdatasync(file.fd) != 0) {
    openFail(directory, MDB_CORRUPTED, "one of its two headers is unreadable and could not be restored");
  }
}

}  // namespace qv::objectstore::detail
