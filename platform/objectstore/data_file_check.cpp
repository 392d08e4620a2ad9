#include "platform/objectstore/data_file_check.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>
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


// LMDB 0.9's page and node layout (64-bit build); must match its file format exactly.
constexpr std::uint16_t kBranchPage = 0x01;
constexpr std::uint16_t kLeafPage = 0x02;
constexpr std::uint16_t kOverflowPage = 0x04;
constexpr std::uint16_t kFixedKeysPage = 0x20;  // LEAF2: keys of one size, no nodes
constexpr std::uint16_t kSubPage = 0x40;
constexpr std::uint16_t kBigData = 0x01;  // the value is on overflow pages
constexpr std::uint16_t kSubData = 0x02;  // the value is a database record
constexpr std::uint16_t kDupData = 0x04;  // the value holds duplicates (a sub-page, or with kSubData a tree)
constexpr std::uint16_t kDupSort = 0x04;
constexpr std::uint16_t kIntegerKey = 0x08;
constexpr std::uint16_t kIntegerDup = 0x20;
constexpr std::size_t kNodeHeader = 8;

std::uint16_t load16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// Walks every tree of the file from the newest header and checks each page LMDB would read: its
// number, kind and bounds, that its nodes fill it exactly without overlap, the order of its keys,
// every page it points to, and each tree's depth and counts against its record. LMDB trusts all of
// this (0.9 has no page checks) and a flipped bit there faults the process or reads wrong rows; a
// value's own bytes are left to the row check.
//
// The walk goes a level at a time over all trees, each level's pages read in file order with
// neighbours coalesced into large reads: a page at a time costs a large store's start several
// times over in system calls.
class TreeCheck {
 public:
  TreeCheck(int fd, std::uint64_t pageSize, std::uint64_t lastPage)
      : fd_(fd), pageSize_(pageSize), lastPage_(lastPage), seen_(lastPage + 1, false) {}

  // Empty when sound, else what is wrong.
  std::string run(const Meta& meta) {
    try {
      addTree(meta.dbs[0], "free list", !(meta.dbs[0].flags & kDupSort), false);
      addTree(meta.dbs[1], "main", !(meta.dbs[1].flags & kDupSort), true);
      while (!queued_.empty()) {
        std::vector<Visit> level = std::move(queued_);
        queued_.clear();
        std::sort(level.begin(), level.end(), [](const Visit& a, const Visit& b) { return a.pgno < b.pgno; });
        readInRuns(level);
      }
      for (const Tree& tree : trees_) {
        const Counts& c = tree.counts;
        if (c.entries != tree.record.entries ||
            (tree.pagesCounted && (c.branch != tree.record.branchPages || c.leaf != tree.record.leafPages ||
                                   c.overflow != tree.record.overflowPages)))
          fail(tree.record.root, std::string("the ") + tree.name + " tree's counts differ from its record");
      }
    } catch (const std::string& problem) {
      return problem;
    }
    return {};
  }

 private:
  struct Counts {
    std::uint64_t branch = 0, leaf = 0, overflow = 0, entries = 0;
  };
  struct Tree {
    DbRecord record;
    const char* name;
    bool pagesCounted;  // false where the record also counts pages of duplicates, which the walk keeps apart
    bool holdsNamed;    // the main tree's values are the named trees' records
    Counts counts;
  };
  // A page to check: a tree page at `level` of tree `tree`, or the first page of an overflow value
  // of `size` bytes.
  struct Visit {
    std::uint64_t pgno;
    std::uint32_t tree;
    std::uint16_t level;
    bool overflow;
    std::size_t size;
  };

  static constexpr std::uint64_t kMostGap = 64;  // pages read needlessly to join two reads
  static constexpr std::uint64_t kMostRunBytes = 8u << 20;

  [[noreturn]] static void fail(std::uint64_t pgno, const std::string& what) {
    throw "page " + std::to_string(pgno) + ": " + what;
  }

  void addTree(const DbRecord& db, const char* name, bool pagesCounted, bool holdsNamed) {
    if (db.root == kNoPage) {
      if (db.entries != 0 || db.depth != 0) fail(0, std::string("the empty ") + name + " tree claims entries");
      return;
    }
    if (db.depth == 0 || db.depth > 32) fail(db.root, "a tree of depth " + std::to_string(db.depth));
    trees_.push_back({db, name, pagesCounted, holdsNamed, {}});
    queue({db.root, static_cast<std::uint32_t>(trees_.size() - 1), 1, false, 0}, "tree");
  }

  void queue(const Visit& visit, const char* kind) {
    if (visit.pgno < 2 || visit.pgno > lastPage_) fail(visit.pgno, std::string(kind) + " page out of the file");
    if (seen_[visit.pgno]) fail(visit.pgno, "reached twice");
    seen_[visit.pgno] = true;
    queued_.push_back(visit);
  }

  // Reads the pages of `level` (sorted by number) in as few reads as their spacing allows.
  void readInRuns(const std::vector<Visit>& level) {
    const std::uint64_t mostRunPages = std::max<std::uint64_t>(1, kMostRunBytes / pageSize_);
    for (std::size_t first = 0; first < level.size();) {
      std::size_t last = first;
      while (last + 1 < level.size() && level[last + 1].pgno - level[last].pgno <= kMostGap &&
             level[last + 1].pgno - level[first].pgno < mostRunPages)
        ++last;
      const std::uint64_t from = level[first].pgno;
      const std::size_t bytes = (level[last].pgno - from + 1) * pageSize_;
      if (buffer_.size() < bytes) buffer_.resize(bytes);
      if (!readAt(fd_, buffer_.data(), bytes, from * pageSize_)) fail(from, "unreadable");
      for (std::size_t i = first; i <= last; ++i) {
        const std::uint8_t* bytesOfPage = buffer_.data() + (level[i].pgno - from) * pageSize_;
        PageHeader header;
        std::memcpy(&header, bytesOfPage, sizeof(header));
        if (header.pgno != level[i].pgno) fail(level[i].pgno, "holds the number " + std::to_string(header.pgno));
        if (level[i].overflow) {
          overflow(level[i], header);
        } else {
          page(level[i], header, bytesOfPage);
        }
      }
      first = last + 1;
    }
  }

  static bool keyLess(const std::uint8_t* a, std::size_t an, const std::uint8_t* b, std::size_t bn, bool integer) {
    if (integer && an == 8 && bn == 8) return loadU64(a) < loadU64(b);
    const int c = std::memcmp(a, b, std::min(an, bn));
    return c < 0 || (c == 0 && an < bn);
  }
  static std::uint64_t loadU64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
  }

  void page(const Visit& visit, const PageHeader& header, const std::uint8_t* bytes) {
    const std::uint64_t pgno = visit.pgno;
    // Copied: a tree found on this page may grow trees_.
    const DbRecord db = trees_[visit.tree].record;
    const bool branch = header.flags & kBranchPage;
    const bool leaf = header.flags & kLeafPage;
    if (branch == leaf || (header.flags & (kOverflowPage | kMetaPageFlag | kSubPage)) != 0)
      fail(pgno, "not a tree page");
    if (branch != (visit.level < db.depth)) fail(pgno, "at the wrong depth");
    if (header.lower < sizeof(PageHeader) || header.lower > header.upper || header.upper > pageSize_ ||
        (header.lower - sizeof(PageHeader)) % 2 != 0)
      fail(pgno, "bounds out of the page");
    const std::size_t keys = (header.lower - sizeof(PageHeader)) / 2;
    if (keys == 0) fail(pgno, "no keys");
    const bool integerKeys = db.flags & kIntegerKey;
    if (header.flags & kFixedKeysPage) {
      const std::size_t size = db.pad;
      // Such a page keeps lower and upper only to count its free space; its keys run from the header.
      if (!leaf || size == 0 || sizeof(PageHeader) + keys * size > pageSize_) fail(pgno, "fixed keys out of the page");
      for (std::size_t i = 1; i < keys; ++i) {
        const std::uint8_t* a = bytes + sizeof(PageHeader) + (i - 1) * size;
        if (!keyLess(a, size, a + size, size, integerKeys)) fail(pgno, "keys out of order");
      }
      ++trees_[visit.tree].counts.leaf;
      trees_[visit.tree].counts.entries += keys;
      return;
    }
    ++(branch ? trees_[visit.tree].counts.branch : trees_[visit.tree].counts.leaf);
    nodes(pgno, bytes, pageSize_, header.upper, keys, branch, integerKeys,
          [&](const std::uint8_t* node, std::uint16_t flags, std::size_t dataSize) {
            const std::uint8_t* data = node + kNodeHeader + load16(node + 6);
            if (branch) {
              const std::uint64_t child = std::uint64_t{load16(node)} | std::uint64_t{load16(node + 2)} << 16 |
                                          std::uint64_t{flags} << 32;
              queue({child, visit.tree, static_cast<std::uint16_t>(visit.level + 1), false, 0}, "tree");
            } else {
              value(pgno, visit.tree, flags, data, dataSize, db);
            }
          });
  }

  // Checks the nodes of a page (or sub-page) of `size` bytes whose nodes start at `upper`: each
  // inside, together filling [upper, size) exactly, keys ascending; calls `each` per node in key
  // order.
  template <class Each>
  void nodes(std::uint64_t pgno, const std::uint8_t* base, std::size_t size, std::size_t upper, std::size_t keys,
             bool branch, bool integerKeys, Each each) {
    spans_.clear();
    const std::uint8_t* previousKey = nullptr;
    std::size_t previousSize = 0;
    for (std::size_t i = 0; i < keys; ++i) {
      const std::size_t offset = load16(base + sizeof(PageHeader) + 2 * i);
      if (offset < upper || offset + kNodeHeader > size) fail(pgno, "a node out of the page");
      const std::uint8_t* node = base + offset;
      const std::uint16_t flags = load16(node + 4);
      const std::size_t keySize = load16(node + 6);
      std::size_t dataSize = 0;
      std::size_t nodeSize = kNodeHeader + keySize;
      if (!branch) {
        dataSize = std::size_t{load16(node)} | std::size_t{load16(node + 2)} << 16;
        if (flags & ~(kBigData | kSubData | kDupData)) fail(pgno, "a node of unknown kind");
        nodeSize += (flags & kBigData) ? sizeof(std::uint64_t) : dataSize;
      }
      if (offset + nodeSize > size) fail(pgno, "a node runs past the page");
      spans_.emplace_back(offset, nodeSize + (nodeSize & 1));
      // A branch page's first key is empty and sorts before everything.
      if (!(branch && i == 0)) {
        if (integerKeys && keySize != 8 && keySize != 4) fail(pgno, "an integer key of " + std::to_string(keySize) + " bytes");
        if (previousKey && !keyLess(previousKey, previousSize, node + kNodeHeader, keySize, integerKeys))
          fail(pgno, "keys out of order");
        previousKey = node + kNodeHeader;
        previousSize = keySize;
      }
      each(node, flags, dataSize);
    }
    std::sort(spans_.begin(), spans_.end());
    std::size_t at = upper;
    for (const auto& [offset, length] : spans_) {
      if (offset != at) fail(pgno, "nodes overlap or leave a gap");
      at += length;
    }
    if (at != size) fail(pgno, "nodes do not fill the page");
  }

  void value(std::uint64_t pgno, std::uint32_t tree, std::uint16_t flags, const std::uint8_t* data, std::size_t size,
             const DbRecord& db) {
    if (flags & kBigData) {
      if (flags & (kSubData | kDupData)) fail(pgno, "a big value of a wrong kind");
      queue({loadU64(data), tree, 0, true, size}, "overflow");
      ++trees_[tree].counts.entries;
      return;
    }
    if ((flags & kSubData) && (flags & kDupData)) {
      if (size != sizeof(DbRecord) || !(db.flags & kDupSort)) fail(pgno, "a duplicates tree of a wrong size");
      DbRecord sub;
      std::memcpy(&sub, data, sizeof(sub));
      if (sub.root == kNoPage) fail(pgno, "an empty duplicates tree");
      if (sub.depth == 0 || sub.depth > 32) fail(pgno, "a duplicates tree of depth " + std::to_string(sub.depth));
      // The duplicates count as entries of the outer tree; their own tree is checked against them.
      trees_[tree].counts.entries += sub.entries;
      addTree(sub, "duplicates", false, false);
      return;
    }
    if (flags & kSubData) {
      if (size != sizeof(DbRecord) || !trees_[tree].holdsNamed) fail(pgno, "a database record where none belongs");
      DbRecord record;
      std::memcpy(&record, data, sizeof(record));
      ++trees_[tree].counts.entries;
      addTree(record, "named", !(record.flags & kDupSort), false);
      return;
    }
    if (flags & kDupData) {
      if (!(db.flags & kDupSort) || size < sizeof(PageHeader)) fail(pgno, "duplicates where none belong");
      PageHeader sub;
      std::memcpy(&sub, data, sizeof(sub));
      if ((sub.flags & (kLeafPage | kSubPage)) != (kLeafPage | kSubPage) || sub.lower < sizeof(PageHeader) ||
          sub.lower > sub.upper || sub.upper > size || (sub.lower - sizeof(PageHeader)) % 2 != 0)
        fail(pgno, "a damaged duplicates sub-page");
      const std::size_t keys = (sub.lower - sizeof(PageHeader)) / 2;
      if (keys == 0) fail(pgno, "an empty duplicates sub-page");
      const bool integer = db.flags & kIntegerDup;
      if (sub.flags & kFixedKeysPage) {
        const std::size_t keySize = sub.pad;
        if (keySize == 0 || sizeof(PageHeader) + keys * keySize > size) fail(pgno, "fixed duplicates out of the sub-page");
        for (std::size_t i = 1; i < keys; ++i) {
          const std::uint8_t* a = data + sizeof(PageHeader) + (i - 1) * keySize;
          if (!keyLess(a, keySize, a + keySize, keySize, integer)) fail(pgno, "duplicates out of order");
        }
      } else {
        // The outer page's spans are in use: a sub-page keeps its own.
        std::vector<std::pair<std::size_t, std::size_t>> outer;
        outer.swap(spans_);
        nodes(pgno, data, size, sub.upper, keys, false, integer, [](const std::uint8_t*, std::uint16_t, std::size_t) {});
        outer.swap(spans_);
      }
      trees_[tree].counts.entries += keys;
      return;
    }
    ++trees_[tree].counts.entries;
  }

  void overflow(const Visit& visit, const PageHeader& header) {
    const std::uint64_t pages = std::uint64_t{header.lower} | std::uint64_t{header.upper} << 16;
    if (!(header.flags & kOverflowPage) || pages == 0 || pages * pageSize_ < visit.size + sizeof(PageHeader) ||
        visit.pgno + pages - 1 > lastPage_)
      fail(visit.pgno, "a damaged overflow page");
    for (std::uint64_t p = visit.pgno + 1; p < visit.pgno + pages; ++p) {
      if (seen_[p]) fail(p, "reached twice");
      seen_[p] = true;
    }
    trees_[visit.tree].counts.overflow += pages;
  }

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t lastPage_;
  std::vector<bool> seen_;
  std::vector<Tree> trees_;
  std::vector<Visit> queued_;
  std::vector<std::uint8_t> buffer_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;  // offset, size of each node of a page
};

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
  // Another process may be writing this very moment; it saw a sound file when it opened.
  if (!aloneOnStore(directory)) return;
  if (const std::string problem = TreeCheck(file.fd, pageSize, meta.lastPage).run(meta); !problem.empty())
    openFail(directory, MDB_CORRUPTED, problem);
  const int bad = !metas[0] ? 0 : !metas[1] ? 1 : -1;
  if (bad < 0) return;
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
