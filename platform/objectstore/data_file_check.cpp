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
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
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
// Less free room than this is a full disk: a store cannot even write its first commit.
constexpr std::uint64_t kRoomNeeded = 256 * 1024;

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

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

// A page that breaks a rule of the format: a FormatError naming the page, which each reader
// catches where it leaves the page out.
[[noreturn]] void pageFail(std::uint64_t pgno, const std::string& what) {
  throw FormatError("page " + std::to_string(pgno) + ": " + what);
}

bool keyLess(const std::uint8_t* a, std::size_t an, const std::uint8_t* b, std::size_t bn, bool integer) {
  if (integer && an == 8 && bn == 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x < y;
  }
  const int c = std::memcmp(a, b, std::min(an, bn));
  return c < 0 || (c == 0 && an < bn);
}

// Checks the nodes of a page (or sub-page) of `size` bytes whose nodes start at `upper`: each
// inside, together filling [upper, size) exactly, keys ascending; calls `each` per node in key
// order.
template <class Each>
void checkNodes(std::uint64_t pgno, const std::uint8_t* base, std::size_t size, std::size_t upper,
                std::size_t keys, bool branch, bool integerKeys,
                std::vector<std::pair<std::size_t, std::size_t>>& spans, Each each) {
  spans.clear();
  const std::uint8_t* previousKey = nullptr;
  std::size_t previousSize = 0;
  for (std::size_t i = 0; i < keys; ++i) {
    const std::size_t offset = load16(base + sizeof(PageHeader) + 2 * i);
    if (offset < upper || offset + kNodeHeader > size) pageFail(pgno, "a node out of the page");
    const std::uint8_t* node = base + offset;
    const std::uint16_t flags = load16(node + 4);
    const std::size_t keySize = load16(node + 6);
    std::size_t dataSize = 0;
    std::size_t nodeSize = kNodeHeader + keySize;
    if (!branch) {
      dataSize = std::size_t{load16(node)} | std::size_t{load16(node + 2)} << 16;
      if (flags & ~(kBigData | kSubData | kDupData)) pageFail(pgno, "a node of unknown kind");
      nodeSize += (flags & kBigData) ? sizeof(std::uint64_t) : dataSize;
    }
    if (offset + nodeSize > size) pageFail(pgno, "a node runs past the page");
    spans.emplace_back(offset, nodeSize + (nodeSize & 1));
    // A branch page's first key is empty and sorts before everything.
    if (!(branch && i == 0)) {
      if (integerKeys && keySize != 8 && keySize != 4)
        pageFail(pgno, "an integer key of " + std::to_string(keySize) + " bytes");
      if (previousKey && !keyLess(previousKey, previousSize, node + kNodeHeader, keySize, integerKeys))
        pageFail(pgno, "keys out of order");
      previousKey = node + kNodeHeader;
      previousSize = keySize;
    }
    each(node, flags, dataSize);
  }
  std::sort(spans.begin(), spans.end());
  std::size_t at = upper;
  for (const auto& [offset, length] : spans) {
    if (offset != at) pageFail(pgno, "nodes overlap or leave a gap");
    at += length;
  }
  if (at != size) pageFail(pgno, "nodes do not fill the page");
}

// LMDB's two header pages as read from the file, with the page size they give.
struct Headers {
  std::optional<Meta> metas[2];
  std::uint64_t pageSize = 0;
  int newest() const { return !metas[0] ? 1 : !metas[1] ? 0 : (metas[1]->txnid > metas[0]->txnid ? 1 : 0); }
};

Headers readHeaders(int fd, std::uint64_t fileSize) {
  // The page size is in the header itself; when page 0 is unreadable, try the sizes LMDB uses.
  std::vector<std::uint64_t> pageSizes;
  {
    std::uint8_t raw[kHeaderBytes];
    Meta first;
    if (readAt(fd, raw, sizeof(raw), 0)) {
      std::memcpy(&first, raw + sizeof(PageHeader), sizeof(first));
      pageSizes.push_back(pageSizeOf(first));
    }
    for (std::uint64_t size : {4096, 8192, 16384, 65536}) pageSizes.push_back(size);
  }
  Headers out;
  for (std::uint64_t size : pageSizes) {
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0 || fileSize < 2 * size) continue;
    out.metas[0] = readMeta(fd, size, 0);
    out.metas[1] = readMeta(fd, size, 1);
    if (out.metas[0] || out.metas[1]) {
      out.pageSize = size;
      break;
    }
  }
  return out;
}

std::uint64_t pageSizeOfPages(int fd, std::uint64_t fileSize);

// True when most of the file's first pages after the headers carry their own number and a page
// kind: a store whose two headers were both lost, not some other file.
bool holdsStorePages(int fd, std::uint64_t fileSize) { return pageSizeOfPages(fd, fileSize) != 0; }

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
  // `topCounts` false: the header's records of the free list and the table of trees give only
  // their roots and depths (a header made again from the pages), the named trees' records all.
  // `tolerant`: a damaged page below the table of trees is left out with what it leads to, as a
  // salvage walk would, and the named trees' counts are not compared; the free list's and the
  // table of trees' own pages must still be sound.
  TreeCheck(int fd, std::uint64_t pageSize, std::uint64_t lastPage, bool topCounts = true,
            bool tolerant = false)
      : fd_(fd),
        pageSize_(pageSize),
        lastPage_(lastPage),
        topCounts_(topCounts),
        tolerant_(tolerant),
        seen_(lastPage + 1, false) {}

  // Empty when sound, else what is wrong.
  std::string run(const Meta& meta) {
    try {
      addTree(meta.dbs[0], "free list", topCounts_ && !(meta.dbs[0].flags & kDupSort), false, topCounts_);
      addTree(meta.dbs[1], "main", topCounts_ && !(meta.dbs[1].flags & kDupSort), true, topCounts_);
      for (Tree& tree : trees_) tree.top = true;
      while (!queued_.empty()) {
        std::vector<Visit> level = std::move(queued_);
        queued_.clear();
        std::sort(level.begin(), level.end(), [](const Visit& a, const Visit& b) { return a.pgno < b.pgno; });
        readInRuns(level);
      }
      for (const Tree& tree : trees_) {
        if (damaged_ > 0 && !tree.top) continue;
        const Counts& c = tree.counts;
        if ((tree.entriesCounted && c.entries != tree.record.entries) ||
            (tree.pagesCounted && (c.branch != tree.record.branchPages || c.leaf != tree.record.leafPages ||
                                   c.overflow != tree.record.overflowPages)))
          fail(tree.record.root, std::string("the ") + tree.name + " tree's counts differ from its record");
      }
    } catch (const FormatError& problem) {
      return problem.what();
    }
    return {};
  }

  // By page number: reached by the walk.
  const std::vector<bool>& reached() const { return seen_; }
  // Pages a tolerant check left out.
  std::uint64_t damaged() const { return damaged_; }

 private:
  struct Counts {
    std::uint64_t branch = 0, leaf = 0, overflow = 0, entries = 0;
  };
  struct Tree {
    DbRecord record;
    const char* name;
    bool pagesCounted;  // false where the record also counts pages of duplicates, which the walk keeps apart
    bool holdsNamed;    // the main tree's values are the named trees' records
    bool entriesCounted;
    Counts counts;
    bool top = false;  // the free list or the table of trees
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

  [[noreturn]] static void fail(std::uint64_t pgno, const std::string& what) { pageFail(pgno, what); }

  void addTree(const DbRecord& db, const char* name, bool pagesCounted, bool holdsNamed,
               bool entriesCounted = true) {
    if (db.root == kNoPage) {
      if (entriesCounted && (db.entries != 0 || db.depth != 0))
        fail(0, std::string("the empty ") + name + " tree claims entries");
      return;
    }
    if (db.depth == 0 || db.depth > 32) fail(db.root, "a tree of depth " + std::to_string(db.depth));
    trees_.push_back({db, name, pagesCounted, holdsNamed, entriesCounted, {}});
    queue({db.root, static_cast<std::uint32_t>(trees_.size() - 1), 1, false, 0}, "tree");
  }

  void queue(const Visit& visit, const char* kind) {
    if (visit.pgno < 2 || visit.pgno > lastPage_)
      fail(visit.pgno, std::string(kind) + " page out of the file");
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
        try {
          if (header.pgno != level[i].pgno)
            fail(level[i].pgno, "holds the number " + std::to_string(header.pgno));
          if (level[i].overflow) {
            overflow(level[i], header);
          } else {
            page(level[i], header, bytesOfPage);
          }
        } catch (const FormatError&) {
          if (!tolerant_ || trees_[level[i].tree].top) throw;
          ++damaged_;
        }
      }
      first = last + 1;
    }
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
      if (!leaf || size == 0 || sizeof(PageHeader) + keys * size > pageSize_)
        fail(pgno, "fixed keys out of the page");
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
              const std::uint64_t child = std::uint64_t{load16(node)} |
                                          std::uint64_t{load16(node + 2)} << 16 | std::uint64_t{flags} << 32;
              queue({child, visit.tree, static_cast<std::uint16_t>(visit.level + 1), false, 0}, "tree");
            } else {
              value(pgno, visit.tree, flags, data, dataSize, db);
            }
          });
  }

  template <class Each>
  void nodes(std::uint64_t pgno, const std::uint8_t* base, std::size_t size, std::size_t upper,
             std::size_t keys, bool branch, bool integerKeys, Each each) {
    checkNodes(pgno, base, size, upper, keys, branch, integerKeys, spans_, each);
  }

  void value(std::uint64_t pgno, std::uint32_t tree, std::uint16_t flags, const std::uint8_t* data,
             std::size_t size, const DbRecord& db) {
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
      if (sub.depth == 0 || sub.depth > 32)
        fail(pgno, "a duplicates tree of depth " + std::to_string(sub.depth));
      // The duplicates count as entries of the outer tree; their own tree is checked against them.
      trees_[tree].counts.entries += sub.entries;
      addTree(sub, "duplicates", false, false);
      return;
    }
    if (flags & kSubData) {
      if (size != sizeof(DbRecord) || !trees_[tree].holdsNamed)
        fail(pgno, "a database record where none belongs");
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
        if (keySize == 0 || sizeof(PageHeader) + keys * keySize > size)
          fail(pgno, "fixed duplicates out of the sub-page");
        for (std::size_t i = 1; i < keys; ++i) {
          const std::uint8_t* a = data + sizeof(PageHeader) + (i - 1) * keySize;
          if (!keyLess(a, keySize, a + keySize, keySize, integer)) fail(pgno, "duplicates out of order");
        }
      } else {
        // The outer page's spans are in use: a sub-page keeps its own.
        std::vector<std::pair<std::size_t, std::size_t>> outer;
        outer.swap(spans_);
        nodes(pgno, data, size, sub.upper, keys, false, integer,
              [](const std::uint8_t*, std::uint16_t, std::size_t) {});
        outer.swap(spans_);
      }
      trees_[tree].counts.entries += keys;
      return;
    }
    ++trees_[tree].counts.entries;
  }

  void overflow(const Visit& visit, const PageHeader& header) {
    const std::uint64_t pages = std::uint64_t{header.lower} | std::uint64_t{header.upper} << 16;
    if (!(header.flags & kOverflowPage) || pages == 0 ||
        pages * pageSize_ < visit.size + sizeof(PageHeader) || visit.pgno + pages - 1 > lastPage_)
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
  bool topCounts_;
  bool tolerant_;
  std::uint64_t damaged_ = 0;
  std::vector<bool> seen_;
  std::vector<Tree> trees_;
  std::vector<Visit> queued_;
  std::vector<std::uint8_t> buffer_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;  // offset, size of each node of a page
};

// Walks the trees of a damaged file from its newest sound header, page by page, and hands on the
// entries of every sound page. A page that fails any check of TreeCheck is left out with all it
// leads to; nothing stops the walk. Reads only.
class SalvageWalk {
 public:
  SalvageWalk(int fd, std::uint64_t pageSize, std::uint64_t lastPage, std::uint64_t filePages,
              const SalvageVisitor& visitor)
      : fd_(fd),
        pageSize_(pageSize),
        lastPage_(lastPage),
        filePages_(filePages),
        visitor_(visitor),
        seen_(lastPage + 1, false),
        sound_(lastPage + 1, false),
        free_(lastPage + 1, false) {}

  void run(const Meta& meta) {
    // The free list first: the pages it names hold what earlier commits left behind.
    freeTree_ = true;
    tree(meta.dbs[0], {});
    freeTree_ = false;
    main_ = true;
    tree(meta.dbs[1], {});
  }

  std::uint64_t pagesRead() const { return read_; }
  std::uint64_t pagesLeftOut() const { return leftOut_; }
  const std::vector<bool>& pagesReached() const { return sound_; }
  const std::vector<bool>& pagesFree() const { return free_; }

 private:
  struct Node {
    const std::uint8_t* node;
    std::uint16_t flags;
    std::size_t dataSize;
  };

  void tree(const DbRecord& db, const std::string& name) {
    if (db.root == kNoPage || db.depth == 0 || db.depth > 32) return;
    walk(db.root, db, 1, name, nullptr, 0);
  }

  // An entry of a tree the visitor wanted, or of the free list: a count, then that many pages.
  void emit(const SalvagedEntry& entry) {
    if (!freeTree_) {
      visitor_.entry(entry);
      return;
    }
    if (entry.value.size() < sizeof(std::uint64_t)) return;
    const std::uint64_t count = load64(entry.value.data());
    if (count > (entry.value.size() / sizeof(std::uint64_t)) - 1) return;
    for (std::uint64_t i = 1; i <= count; ++i) {
      const std::uint64_t pgno = load64(entry.value.data() + i * sizeof(std::uint64_t));
      if (pgno < free_.size()) free_[pgno] = true;
    }
  }

  // Reads page `pgno` into `out`: false (counted as left out) when it is outside the file, met
  // before, unreadable or numbered otherwise.
  bool readPage(std::uint64_t pgno, std::vector<std::uint8_t>& out) {
    if (pgno < 2 || pgno > lastPage_ || pgno >= filePages_ || seen_[pgno]) {
      ++leftOut_;
      return false;
    }
    seen_[pgno] = true;
    out.resize(pageSize_);
    PageHeader header;
    if (!readAt(fd_, out.data(), pageSize_, pgno * pageSize_)) {
      ++leftOut_;
      return false;
    }
    std::memcpy(&header, out.data(), sizeof(header));
    if (header.pgno != pgno) {
      ++leftOut_;
      return false;
    }
    ++read_;
    sound_[pgno] = true;
    if (visitor_.progress && read_ % 256 == 0) visitor_.progress(read_, lastPage_ + 1);
    return true;
  }

  // A tree page; `dupKey` set when the tree holds the duplicates of that key of `name`.
  void walk(std::uint64_t pgno, const DbRecord& db, std::uint16_t level, const std::string& name,
            const std::uint8_t* dupKey, std::size_t dupKeySize) {
    std::vector<std::uint8_t> bytes;
    if (!readPage(pgno, bytes)) {
      if (visitor_.leftOut) visitor_.leftOut(name);
      return;
    }
    PageHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    const bool branch = header.flags & kBranchPage;
    const bool leaf = header.flags & kLeafPage;
    const bool dups = dupKey != nullptr;
    std::vector<Node> found;
    try {
      if (branch == leaf || (header.flags & (kOverflowPage | kMetaPageFlag | kSubPage)) != 0)
        pageFail(pgno, "not a tree page");
      if (branch != (level < db.depth)) pageFail(pgno, "at the wrong depth");
      if (header.lower < sizeof(PageHeader) || header.lower > header.upper || header.upper > pageSize_ ||
          (header.lower - sizeof(PageHeader)) % 2 != 0)
        pageFail(pgno, "bounds out of the page");
      const std::size_t keys = (header.lower - sizeof(PageHeader)) / 2;
      if (keys == 0) pageFail(pgno, "no keys");
      const bool integerKeys = db.flags & kIntegerKey;
      if (header.flags & kFixedKeysPage) {
        const std::size_t size = db.pad;
        if (!leaf || size == 0 || sizeof(PageHeader) + keys * size > pageSize_)
          pageFail(pgno, "fixed keys out of the page");
        for (std::size_t i = 1; i < keys; ++i) {
          const std::uint8_t* a = bytes.data() + sizeof(PageHeader) + (i - 1) * size;
          if (!keyLess(a, size, a + size, size, integerKeys)) pageFail(pgno, "keys out of order");
        }
        if (!dups) return;  // fixed keys without values only hold duplicates
        for (std::size_t i = 0; i < keys; ++i) {
          const std::size_t at = sizeof(PageHeader) + i * size;
          emit({name, {dupKey, dupKeySize}, {bytes.data() + at, size}, pgno * pageSize_ + at});
        }
        return;
      }
      checkNodes(pgno, bytes.data(), pageSize_, header.upper, keys, branch, integerKeys, spans_,
                 [&](const std::uint8_t* node, std::uint16_t flags, std::size_t dataSize) {
                   found.push_back({node, flags, dataSize});
                 });
    } catch (const FormatError&) {
      ++leftOut_;
      --read_;
      sound_[pgno] = false;
      if (visitor_.leftOut) visitor_.leftOut(name);
      return;
    }
    for (const Node& n : found) {
      const std::size_t keySize = load16(n.node + 6);
      const std::uint8_t* key = n.node + kNodeHeader;
      const std::uint8_t* data = key + keySize;
      if (branch) {
        const std::uint64_t child = std::uint64_t{load16(n.node)} | std::uint64_t{load16(n.node + 2)} << 16 |
                                    std::uint64_t{n.flags} << 32;
        walk(child, db, static_cast<std::uint16_t>(level + 1), name, dupKey, dupKeySize);
        continue;
      }
      const std::uint64_t dataOffset = pgno * pageSize_ + static_cast<std::uint64_t>(data - bytes.data());
      if (dups) {
        emit({name, {dupKey, dupKeySize}, {key, keySize}, pgno * pageSize_ + (key - bytes.data())});
      } else if (main_) {
        if ((n.flags & kSubData) && !(n.flags & kDupData) && n.dataSize == sizeof(DbRecord)) {
          const std::string named(reinterpret_cast<const char*>(key), keySize);
          DbRecord record;
          std::memcpy(&record, data, sizeof(record));
          if (visitor_.treeEntries) visitor_.treeEntries(named, record.entries);
          if (!visitor_.wanted || !visitor_.wanted(named)) continue;
          main_ = false;
          tree(record, named);
          main_ = true;
        }
      } else if (n.flags & kBigData) {
        overflowValue(name, key, keySize, load64(data), n.dataSize);
      } else if ((n.flags & kSubData) && (n.flags & kDupData)) {
        if (n.dataSize != sizeof(DbRecord) || !(db.flags & kDupSort)) continue;
        DbRecord sub;
        std::memcpy(&sub, data, sizeof(sub));
        if (sub.root != kNoPage && sub.depth > 0 && sub.depth <= 32)
          walk(sub.root, sub, 1, name, key, keySize);
      } else if (n.flags & kDupData) {
        subPage(name, key, keySize, data, n.dataSize, dataOffset, db);
      } else if (!(n.flags & kSubData)) {
        emit({name, {key, keySize}, {data, n.dataSize}, dataOffset});
      }
    }
  }

  void subPage(const std::string& name, const std::uint8_t* key, std::size_t keySize,
               const std::uint8_t* data, std::size_t size, std::uint64_t offset, const DbRecord& db) {
    if (!(db.flags & kDupSort) || size < sizeof(PageHeader)) return;
    PageHeader sub;
    std::memcpy(&sub, data, sizeof(sub));
    if ((sub.flags & (kLeafPage | kSubPage)) != (kLeafPage | kSubPage) || sub.lower < sizeof(PageHeader) ||
        sub.lower > sub.upper || sub.upper > size || (sub.lower - sizeof(PageHeader)) % 2 != 0)
      return;
    const std::size_t keys = (sub.lower - sizeof(PageHeader)) / 2;
    const bool integer = db.flags & kIntegerDup;
    std::vector<std::pair<const std::uint8_t*, std::size_t>> values;
    if (sub.flags & kFixedKeysPage) {
      const std::size_t valueSize = sub.pad;
      if (valueSize == 0 || sizeof(PageHeader) + keys * valueSize > size) return;
      for (std::size_t i = 0; i < keys; ++i) {
        const std::uint8_t* a = data + sizeof(PageHeader) + i * valueSize;
        if (i > 0 && !keyLess(a - valueSize, valueSize, a, valueSize, integer)) return;
        values.emplace_back(a, valueSize);
      }
    } else {
      std::vector<std::pair<std::size_t, std::size_t>> spans;
      try {
        checkNodes(0, data, size, sub.upper, keys, false, integer, spans,
                   [&](const std::uint8_t* node, std::uint16_t, std::size_t) {
                     values.emplace_back(node + kNodeHeader, load16(node + 6));
                   });
      } catch (const FormatError&) {
        return;
      }
    }
    for (const auto& [value, valueSize] : values)
      emit({name, {key, keySize}, {value, valueSize}, offset + static_cast<std::uint64_t>(value - data)});
  }

  void overflowValue(const std::string& name, const std::uint8_t* key, std::size_t keySize,
                     std::uint64_t pgno, std::size_t size) {
    std::vector<std::uint8_t> first;
    if (!readPage(pgno, first)) return;
    PageHeader header;
    std::memcpy(&header, first.data(), sizeof(header));
    const std::uint64_t pages = std::uint64_t{header.lower} | std::uint64_t{header.upper} << 16;
    if (!(header.flags & kOverflowPage) || pages == 0 || pages * pageSize_ < size + sizeof(PageHeader) ||
        pgno + pages - 1 > lastPage_ || pgno + pages > filePages_) {
      ++leftOut_;
      sound_[pgno] = false;
      return;
    }
    for (std::uint64_t p = pgno + 1; p < pgno + pages; ++p) {
      if (seen_[p]) {
        ++leftOut_;
        return;
      }
      seen_[p] = true;
    }
    std::vector<std::uint8_t> value(size);
    if (!readAt(fd_, value.data(), size, pgno * pageSize_ + sizeof(PageHeader))) {
      ++leftOut_;
      return;
    }
    emit({name, {key, keySize}, {value.data(), value.size()}, pgno * pageSize_ + sizeof(PageHeader)});
  }

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t lastPage_;
  std::uint64_t filePages_;
  const SalvageVisitor& visitor_;
  std::vector<bool> seen_;
  std::vector<bool> sound_;  // read and handed on whole
  std::vector<bool> free_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
  bool main_ = false;
  bool freeTree_ = false;
  std::uint64_t read_ = 0;
  std::uint64_t leftOut_ = 0;
};
// Hands every page of the file after the headers to each(pgno, bytes), in file order, reading large
// runs of pages in one read each; after each run, ran(pages read so far). Stops at a run it cannot
// read.
template <class Each, class Ran>
void forEachPage(int fd, std::uint64_t pageSize, std::uint64_t pages, Each each, Ran ran) {
  constexpr std::uint64_t kRunBytes = 8u << 20;
  const std::uint64_t perRun = std::max<std::uint64_t>(1, kRunBytes / pageSize);
  std::vector<std::uint8_t> buffer;
  for (std::uint64_t first = 2; first < pages; first += perRun) {
    const std::uint64_t count = std::min(perRun, pages - first);
    buffer.resize(count * pageSize);
    if (!readAt(fd, buffer.data(), buffer.size(), first * pageSize)) return;
    for (std::uint64_t i = 0; i < count; ++i) each(first + i, buffer.data() + i * pageSize);
    ran(first + count);
  }
}

// The `size` bytes of a value on the overflow pages from `first`, into `out`: false when those
// pages are not overflow pages holding that much inside the file's `pages`.
bool readOverflowValue(int fd, std::uint64_t pageSize, std::uint64_t pages, std::uint64_t first,
                       std::size_t size, std::vector<std::uint8_t>& out) {
  if (first < 2 || first >= pages) return false;
  PageHeader header;
  if (!readAt(fd, &header, sizeof(header), first * pageSize)) return false;
  const std::uint64_t count = std::uint64_t{header.lower} | std::uint64_t{header.upper} << 16;
  if (header.pgno != first || !(header.flags & kOverflowPage) || count == 0 ||
      count * pageSize < size + sizeof(PageHeader) || first + count > pages)
    return false;
  out.resize(size);
  return readAt(fd, out.data(), size, first * pageSize + sizeof(PageHeader));
}

// Reads every page of a file that may be damaged in file order, trusting no tree: each sound leaf
// page of 8-byte keys hands on its plain entries, a value on overflow pages read from them. Large
// runs of pages come in one read each.
class PageScan {
 public:
  PageScan(int fd, std::uint64_t pageSize, std::uint64_t pages, const PageScanVisitor& visitor)
      : fd_(fd), pageSize_(pageSize), pages_(pages), visitor_(visitor) {}

  std::uint64_t run() {
    std::uint64_t leaves = 0;
    forEachPage(
        fd_, pageSize_, pages_,
        [&](std::uint64_t pgno, const std::uint8_t* bytes) {
          if (visitor_.skip && visitor_.skip(pgno)) return;
          if (leafPage(pgno, bytes)) ++leaves;
        },
        [&](std::uint64_t read) {
          if (visitor_.progress) visitor_.progress(read, pages_);
        });
    return leaves;
  }

 private:
  bool leafPage(std::uint64_t pgno, const std::uint8_t* bytes) {
    PageHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    if (header.pgno != pgno || header.flags != kLeafPage) return false;
    if (header.lower < sizeof(PageHeader) + 2 || header.lower > header.upper || header.upper > pageSize_ ||
        (header.lower - sizeof(PageHeader)) % 2 != 0)
      return false;
    const std::size_t keys = (header.lower - sizeof(PageHeader)) / 2;
    nodes_.clear();
    try {
      checkNodes(pgno, bytes, pageSize_, header.upper, keys, false, true, spans_,
                 [&](const std::uint8_t* node, std::uint16_t flags, std::size_t dataSize) {
                   if (load16(node + 6) != sizeof(std::uint64_t)) pageFail(pgno, "not a table of rows");
                   nodes_.push_back({node, flags, dataSize});
                 });
    } catch (const FormatError&) {
      return false;
    }
    for (const Node& n : nodes_) {
      const std::uint8_t* key = n.node + kNodeHeader;
      const std::uint8_t* data = key + sizeof(std::uint64_t);
      if (n.flags == 0) {
        visitor_.entry({pgno, {key, sizeof(std::uint64_t)}, {data, n.dataSize}});
      } else if (n.flags == kBigData) {
        overflowValue(pgno, key, load64(data), n.dataSize);
      }
    }
    return true;
  }

  void overflowValue(std::uint64_t pgno, const std::uint8_t* key, std::uint64_t first, std::size_t size) {
    if (!readOverflowValue(fd_, pageSize_, pages_, first, size, value_)) return;
    visitor_.entry({pgno, {key, sizeof(std::uint64_t)}, {value_.data(), value_.size()}});
  }

  struct Node {
    const std::uint8_t* node;
    std::uint16_t flags;
    std::size_t dataSize;
  };

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t pages_;
  const PageScanVisitor& visitor_;
  std::vector<Node> nodes_;
  std::vector<std::uint8_t> value_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

// The page size of a file whose headers are both lost: the size at which most of its first pages
// carry their own number and a page kind; 0 when none does.
std::uint64_t pageSizeOfPages(int fd, std::uint64_t fileSize) {
  for (std::uint64_t size : {4096, 8192, 16384, 65536}) {
    const std::uint64_t pages = std::min<std::uint64_t>(fileSize / size, 66);
    if (pages < 4) continue;
    std::uint64_t sound = 0;
    for (std::uint64_t pgno = 2; pgno < pages; ++pgno) {
      PageHeader header;
      if (!readAt(fd, &header, sizeof(header), pgno * size)) break;
      const std::uint16_t kind = header.flags & (kBranchPage | kLeafPage | kOverflowPage);
      if (header.pgno == pgno && (kind == kBranchPage || kind == kLeafPage || kind == kOverflowPage)) ++sound;
    }
    if (sound * 2 >= pages - 2) return size;
  }
  return 0;
}

// A header made again from the pages of a file whose two headers are both lost. Every commit writes
// a new root of the table of trees and of the free list; older roots stay on the pages until reused.
// The free list whose newest record is the highest holds the newest commit's record, and it names
// every page the newest commit no longer uses. The newest table of trees is then the one that is
// sound down to every named tree, reaches no page that free list names and is no part of another
// such table. None when no pair of roots proves itself so, or more than one table does.
class HeaderFromPages {
 public:
  HeaderFromPages(int fd, std::uint64_t pageSize, std::uint64_t pages)
      : fd_(fd), pageSize_(pageSize), pages_(pages) {}

  // The number of the newest commit the pages tell of: its free list's record, the highest of all
  // (no older page can hold a higher one); 0 when no free list is found.
  std::uint64_t newestCommit() {
    const auto free = newestFree();
    return free ? free->highest : 0;
  }

  std::optional<Meta> run() {
    if (pages_ < 3) return std::nullopt;
    classify();
    std::vector<Root> mains;
    for (const std::uint64_t pgno : mainLeaves_) mains.push_back({pgno, 1, 0});
    for (const auto& [pgno, branch] : branches_) {
      if (!branch.stringKeys) continue;
      if (const auto depth = mainDepth(pgno, 0)) mains.push_back({pgno, *depth, 0});
    }
    // An older root of the free list may lead to the newest one's pages and so hold its highest
    // record too: each root over that record is tried, the deepest first, and one depth's roots
    // must agree on a single table.
    const std::vector<Root> frees = newestFrees();
    if (frees.empty()) return tableOf(std::nullopt, mains);
    for (std::size_t from = 0; from < frees.size();) {
      std::size_t to = from;
      std::optional<Meta> found;
      int tables = 0;
      for (; to < frees.size() && frees[to].depth == frees[from].depth; ++to) {
        if (auto table = tableOf(frees[to], mains)) {
          found = table;
          ++tables;
        }
      }
      if (tables > 1) return std::nullopt;
      if (found) return found;
      from = to;
    }
    return std::nullopt;
  }

 private:
  struct Root {
    std::uint64_t pgno;
    std::uint16_t depth;
    std::uint64_t highest;  // the free list's highest record
  };

  std::optional<Meta> tableOf(const std::optional<Root>& free, const std::vector<Root>& mains) {
    std::vector<bool> named(pages_, false);  // pages the newest free list names
    namedFrom_.clear();
    if (free && !namePages(free->pgno, named)) return std::nullopt;
    // A table sound down to every page first; only when none is, one whose damage lies below
    // its own pages, in the trees it names.
    for (const bool tolerant : {false, true}) {
      if (auto table = newestTable(free, named, mains, tolerant)) return table;
    }
    return std::nullopt;
  }

  std::optional<Meta> newestTable(const std::optional<Root>& free, const std::vector<bool>& named,
                                  const std::vector<Root>& mains, bool tolerant) {
    std::vector<std::pair<Meta, std::vector<bool>>> sound;
    for (const Root& main : mains) {
      if (named[main.pgno]) continue;
      Meta meta{};
      meta.magic = kMagic;
      meta.version = kDataVersion;
      meta.dbs[0] = DbRecord{static_cast<std::uint32_t>(pageSize_), kIntegerKey, 0, 0, 0, 0, 0, kNoPage};
      if (free) {
        meta.dbs[0].depth = free->depth;
        meta.dbs[0].root = free->pgno;
      }
      meta.dbs[1] = DbRecord{0, 0, main.depth, 0, 0, 0, 0, main.pgno};
      meta.lastPage = pages_ - 1;
      meta.txnid = free ? free->highest : 0;
      TreeCheck check(fd_, pageSize_, meta.lastPage, false, tolerant);
      if (!check.run(meta).empty()) continue;
      const std::vector<bool>& reached = check.reached();
      bool stale = false;
      for (std::uint64_t p = 0; p < pages_ && !stale; ++p) stale = reached[p] && named[p];
      if (!stale) sound.emplace_back(meta, reached);
    }
    // A sound table inside another (one of its pages, read as a tree of its own) is not a table.
    std::vector<const Meta*> tables;
    for (const auto& [meta, reached] : sound) {
      bool inside = false;
      for (const auto& [other, otherReached] : sound)
        inside = inside || (&other != &meta && otherReached[meta.dbs[1].root]);
      if (!inside) tables.push_back(&meta);
    }
    if (tables.size() != 1) return std::nullopt;
    return *tables.front();
  }
  struct Branch {
    std::vector<std::uint64_t> children;
    bool stringKeys = false;
    bool integerKeys = false;
  };
  struct FreeLeaf {
    std::uint64_t highest = 0;
  };

  // The newest free list: the tree over the highest record.
  std::optional<Root> newestFree() {
    const std::vector<Root> frees = newestFrees();
    if (frees.empty()) return std::nullopt;
    return frees.front();
  }

  // Every root of a free list over the highest record, the deepest first.
  std::vector<Root> newestFrees() {
    if (pages_ < 3) return {};
    classify();
    std::vector<Root> frees;
    for (const auto& [pgno, leaf] : freeLeaves_) frees.push_back(Root{pgno, 1, leaf.highest});
    for (const auto& [pgno, branch] : branches_) {
      if (branch.integerKeys) {
        if (auto root = freeTree(pgno)) frees.push_back(*root);
      }
    }
    std::uint64_t highest = 0;
    for (const Root& root : frees) highest = std::max(highest, root.highest);
    std::erase_if(frees, [highest](const Root& root) { return root.highest != highest; });
    std::stable_sort(frees.begin(), frees.end(),
                     [](const Root& a, const Root& b) { return a.depth > b.depth; });
    return frees;
  }

  // Sorts every page of the file into what it can be: a branch page, a leaf of the table of trees
  // (every value a tree's record), or a leaf of the free list (every key 8 bytes, every value a
  // count of pages and that many pages of the file).
  void classify() {
    if (std::exchange(classified_, true)) return;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    forEachPage(
        fd_, pageSize_, pages_,
        [&](std::uint64_t pgno, const std::uint8_t* bytes) { page(pgno, bytes, spans); },
        [](std::uint64_t) {});
  }

  void page(std::uint64_t pgno, const std::uint8_t* bytes,
            std::vector<std::pair<std::size_t, std::size_t>>& spans) {
    PageHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    if (header.pgno != pgno || (header.flags != kBranchPage && header.flags != kLeafPage)) return;
    if (header.lower < sizeof(PageHeader) + 2 || header.lower > header.upper || header.upper > pageSize_ ||
        (header.lower - sizeof(PageHeader)) % 2 != 0)
      return;
    const std::size_t keys = (header.lower - sizeof(PageHeader)) / 2;
    const bool branch = header.flags == kBranchPage;
    auto sound = [&](bool integerKeys, auto each) {
      try {
        checkNodes(pgno, bytes, pageSize_, header.upper, keys, branch, integerKeys, spans, each);
        return true;
      } catch (const FormatError&) {
        return false;
      }
    };
    if (branch) {
      Branch b;
      std::vector<std::uint64_t> children;
      auto child = [&](const std::uint8_t* node, std::uint16_t flags, std::size_t) {
        children.push_back(std::uint64_t{load16(node)} | std::uint64_t{load16(node + 2)} << 16 |
                           std::uint64_t{flags} << 32);
      };
      // A branch's keys are names in the table of trees and numbers in the free list.
      for (const bool integerKeys : {false, true}) {
        children.clear();
        if (!sound(integerKeys, child)) continue;
        (integerKeys ? b.integerKeys : b.stringKeys) = true;
        b.children = children;
      }
      if (b.stringKeys || b.integerKeys) branches_.emplace(pgno, std::move(b));
      return;
    }
    bool records = true;
    if (sound(false,
              [&](const std::uint8_t*, std::uint16_t flags, std::size_t size) {
                records = records && flags == kSubData && size == sizeof(DbRecord);
              }) &&
        records) {
      mainLeaves_.insert(pgno);
      return;
    }
    FreeLeaf leaf;
    bool lists = true;
    if (sound(true,
              [&](const std::uint8_t* node, std::uint16_t flags, std::size_t size) {
                const std::uint8_t* key = node + kNodeHeader;
                if (load16(node + 6) != sizeof(std::uint64_t)) {
                  lists = false;
                  return;
                }
                leaf.highest = std::max(leaf.highest, load64(key));
                if (flags == kBigData) {
                  lists = lists && size % sizeof(std::uint64_t) == 0 &&
                          size <= (pages_ + 1) * sizeof(std::uint64_t);
                } else {
                  lists = lists && flags == 0 && pageList(key + sizeof(std::uint64_t), size);
                }
              }) &&
        lists)
      freeLeaves_.emplace(pgno, leaf);
  }

  // A free list's value: a count, then that many distinct pages of the file in order.
  bool pageList(const std::uint8_t* data, std::size_t size) const {
    if (size < sizeof(std::uint64_t) || size % sizeof(std::uint64_t) != 0) return false;
    const std::uint64_t count = load64(data);
    if (count != size / sizeof(std::uint64_t) - 1) return false;
    int direction = 0;
    for (std::uint64_t i = 1; i <= count; ++i) {
      const std::uint64_t p = load64(data + i * sizeof(std::uint64_t));
      if (p < 2 || p >= pages_) return false;
      if (i > 1) {
        const std::uint64_t before = load64(data + (i - 1) * sizeof(std::uint64_t));
        const int step = p > before ? 1 : p < before ? -1 : 0;
        if (step == 0 || (direction != 0 && step != direction)) return false;
        direction = step;
      }
    }
    return true;
  }

  // The free list rooted at branch page `pgno`, when every page below is of one. Each page is
  // judged once: the pages of a damaged file may point to one another in any way.
  std::optional<Root> freeTree(std::uint64_t pgno, int level = 0) {
    if (level > 8) return std::nullopt;
    if (const auto known = freeTrees_.find(pgno); known != freeTrees_.end()) return known->second;
    return freeTrees_[pgno] = freeTreeOf(pgno, level);
  }
  std::optional<Root> freeTreeOf(std::uint64_t pgno, int level) {
    if (const auto leaf = freeLeaves_.find(pgno); leaf != freeLeaves_.end())
      return Root{pgno, 1, leaf->second.highest};
    const auto branch = branches_.find(pgno);
    if (branch == branches_.end() || !branch->second.integerKeys) return std::nullopt;
    std::optional<Root> out;
    for (std::uint64_t child : branch->second.children) {
      const auto below = freeTree(child, level + 1);
      if (!below || (out && below->depth + 1 != out->depth)) return std::nullopt;
      if (!out) out = Root{pgno, static_cast<std::uint16_t>(below->depth + 1), 0};
      out->highest = std::max(out->highest, below->highest);
    }
    return out;
  }

  // The depth of the table of trees rooted at branch page `pgno`, when every page below is of one.
  std::optional<std::uint16_t> mainDepth(std::uint64_t pgno, int level) {
    if (level > 8) return std::nullopt;
    if (const auto known = mainDepths_.find(pgno); known != mainDepths_.end()) return known->second;
    return mainDepths_[pgno] = mainDepthOf(pgno, level);
  }
  std::optional<std::uint16_t> mainDepthOf(std::uint64_t pgno, int level) {
    if (mainLeaves_.count(pgno)) return 1;
    const auto branch = branches_.find(pgno);
    if (branch == branches_.end() || !branch->second.stringKeys) return std::nullopt;
    std::optional<std::uint16_t> depth;
    for (std::uint64_t child : branch->second.children) {
      const auto below = mainDepth(child, level + 1);
      if (!below || (depth && *below + 1 != *depth)) return std::nullopt;
      depth = static_cast<std::uint16_t>(*below + 1);
    }
    return depth;
  }

  // Marks every page the free list rooted at `pgno` names; false when a value cannot be read.
  bool namePages(std::uint64_t pgno, std::vector<bool>& named) {
    if (!namedFrom_.insert(pgno).second) return true;
    if (const auto branch = branches_.find(pgno); branch != branches_.end() && !freeLeaves_.count(pgno)) {
      for (std::uint64_t child : branch->second.children)
        if (!namePages(child, named)) return false;
      return true;
    }
    std::vector<std::uint8_t> bytes(pageSize_);
    if (!readAt(fd_, bytes.data(), bytes.size(), pgno * pageSize_)) return false;
    PageHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    const std::size_t keys = (header.lower - sizeof(PageHeader)) / 2;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<std::uint8_t> value;
    bool readable = true;
    try {
      checkNodes(pgno, bytes.data(), pageSize_, header.upper, keys, false, true, spans,
                 [&](const std::uint8_t* node, std::uint16_t flags, std::size_t size) {
                   const std::uint8_t* data = node + kNodeHeader + sizeof(std::uint64_t);
                   if (flags == kBigData) {
                     if (!readOverflowValue(fd_, pageSize_, pages_, load64(data), size, value) ||
                         !pageList(value.data(), size)) {
                       readable = false;
                       return;
                     }
                     data = value.data();
                   }
                   for (std::uint64_t i = 1; i <= load64(data); ++i)
                     named[load64(data + i * sizeof(std::uint64_t))] = true;
                 });
    } catch (const FormatError&) {
      return false;
    }
    return readable;
  }

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t pages_;
  bool classified_ = false;
  std::map<std::uint64_t, Branch> branches_;
  std::set<std::uint64_t> mainLeaves_;
  std::map<std::uint64_t, FreeLeaf> freeLeaves_;
  std::map<std::uint64_t, std::optional<Root>> freeTrees_;
  std::map<std::uint64_t, std::optional<std::uint16_t>> mainDepths_;
  std::set<std::uint64_t> namedFrom_;
};

// True when the file system of `directory` (or of its nearest existing parent) has no room left for
// this user: a write that ran out of room can come back as a short write, which LMDB reports as an
// input/output error.
bool diskIsFull(std::filesystem::path directory) {
  std::error_code error;
  while (!directory.empty() && !std::filesystem::exists(directory, error)) {
    if (directory == directory.parent_path()) break;
    directory = directory.parent_path();
  }
  struct statvfs fs {};
  if (::statvfs(directory.c_str(), &fs) != 0) return false;
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize < kRoomNeeded ||
         (fs.f_files > 0 && fs.f_favail == 0);
}

}  // namespace

void openFail(const std::filesystem::path& directory, int rc, const std::string& context) {
  if (rc == EIO && diskIsFull(directory)) rc = ENOSPC;
  std::string detail = directory.string() + ": " + causeOf(rc);
  if (!context.empty()) detail += " (" + context + ")";
  throw StorageError("store open failed", rc, detail);
}

namespace {

// Opens the data file read-only into `file`; returns its size.
std::uint64_t openForReading(const std::filesystem::path& directory, File& file) {
  const std::filesystem::path path = directory / "data.mdb";
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) openFail(directory, errno, "data.mdb");
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) openFail(directory, errno, "data.mdb");
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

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

  const Headers headers = readHeaders(file.fd, fileSize);
  const auto& metas = headers.metas;
  const std::uint64_t pageSize = headers.pageSize;
  if (!metas[0] && !metas[1]) {
    if (holdsStorePages(file.fd, fileSize))
      openFail(directory, MDB_CORRUPTED, "both of its headers are unreadable");
    openFail(directory, MDB_INVALID, "no readable header in " + std::to_string(fileSize) + " bytes");
  }

  // LMDB opens the newest header; every page it reaches must be inside the file.
  const int newest = headers.newest();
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

SalvageCounts salvageDataFile(const std::filesystem::path& directory, const SalvageVisitor& visitor) {
  File file;
  const std::uint64_t fileSize = openForReading(directory, file);
  const Headers headers = readHeaders(file.fd, fileSize);
  std::uint64_t pageSize = headers.pageSize;
  std::optional<Meta> found;
  if (!headers.metas[0] && !headers.metas[1]) {
    pageSize = pageSizeOfPages(file.fd, fileSize);
    if (pageSize != 0) found = HeaderFromPages(file.fd, pageSize, fileSize / pageSize).run();
    if (!found) openFail(directory, MDB_CORRUPTED, "both of its headers are unreadable");
  }
  const Meta& meta = found ? *found : *headers.metas[headers.newest()];
  SalvageWalk walk(file.fd, pageSize, meta.lastPage, fileSize / pageSize, visitor);
  walk.run(meta);
  const std::uint64_t pages = meta.lastPage + 1;
  return {walk.pagesRead(),    pages > walk.pagesRead() ? pages - walk.pagesRead() : 0,
          walk.pagesLeftOut(), walk.pagesReached(),
          walk.pagesFree(),    meta.txnid,
          meta.lastPage,       !found};
}

std::uint64_t newestCommitOf(const std::filesystem::path& directory) {
  File file;
  const std::uint64_t fileSize = openForReading(directory, file);
  const Headers headers = readHeaders(file.fd, fileSize);
  if (headers.metas[0] || headers.metas[1]) return headers.metas[headers.newest()]->txnid;
  const std::uint64_t pageSize = pageSizeOfPages(file.fd, fileSize);
  return pageSize == 0 ? 0 : HeaderFromPages(file.fd, pageSize, fileSize / pageSize).newestCommit();
}

std::uint64_t scanDataFile(const std::filesystem::path& directory, const PageScanVisitor& visitor) {
  File file;
  const std::uint64_t fileSize = openForReading(directory, file);
  const Headers headers = readHeaders(file.fd, fileSize);
  std::uint64_t pageSize = headers.pageSize;
  if (pageSize == 0) pageSize = pageSizeOfPages(file.fd, fileSize);
  if (pageSize == 0)
    openFail(directory, MDB_INVALID, "no page of a store in " + std::to_string(fileSize) + " bytes");
  return PageScan(file.fd, pageSize, fileSize / pageSize, visitor).run();
}

}  // namespace qv::objectstore::detail
