// LMDB 0.9's file format as every reader of the data file sees it: the layouts of its pages,
// nodes and header records, and each rule of a sound page, written once. Reads only; a page that
// breaks a rule is a FormatError naming it (pageFail).
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/objectstore/errors.h"

namespace qv::objectstore::detail::datafile {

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

inline std::uint16_t load16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

inline std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof(v));
  return v;
}

struct File {
  int fd = -1;
  ~File() {
    if (fd >= 0) ::close(fd);
  }
};

bool readAt(int fd, void* out, std::size_t size, std::uint64_t offset);

inline std::uint32_t pageSizeOf(const Meta& m) { return m.dbs[0].pad; }

// The header in slot `slot` (page 0 or 1), if it is a sound LMDB header.
std::optional<Meta> readMeta(int fd, std::uint64_t pageSize, std::uint64_t slot);

// A page that breaks a rule of the format: a FormatError naming the page, which each reader
// catches where it leaves the page out.
[[noreturn]] void pageFail(std::uint64_t pgno, const std::string& what);

bool keyLess(const std::uint8_t* a, std::size_t an, const std::uint8_t* b, std::size_t bn, bool integer);

// What a page is by its flags. A header page's flag outranks every other and an overflow page's
// all but that; a page of both or neither of branch and leaf, or marked as a sub-page, is unknown.
enum class PageKind { branch, leaf, fixedKeys, overflow, header, unknown };

// A node of a branch or leaf page (or sub-page) as stored: an 8-byte head, the key, and on a leaf
// the value or, with kBigData, the number of the value's first overflow page.
struct PageNode {
  std::uint16_t flags;
  const std::uint8_t* key;
  std::size_t keySize;
  const std::uint8_t* data;  // right after the key
  std::size_t dataSize;      // a leaf's value bytes, also of one on overflow pages; 0 on a branch
  std::uint64_t child;       // on a branch, the page it points to; 0 on a leaf

  std::uint64_t overflowPage() const { return load64(data); }
  // A value that is a tree's record (kSubData, dataSize of a DbRecord).
  DbRecord record() const {
    DbRecord out;
    std::memcpy(&out, data, sizeof(out));
    return out;
  }
};

// Room for the check's node spans (offset, size), kept by a reader across pages.
using NodeSpans = std::vector<std::pair<std::size_t, std::size_t>>;

// One page of the data file decoded where it lies: a non-owning view of `size` bytes of page
// `pgno` (a whole page, only its head where a reader needs no more, or a node's duplicates
// sub-page with `pgno` the page holding it), which must outlive the view. Its head is read on
// construction; nodes are read only where check() or checkSubPage() has proved them inside the
// bytes. Every failed rule is a FormatError naming `pgno` (pageFail).
class PageView {
 public:
  PageView(std::uint64_t pgno, const std::uint8_t* bytes, std::size_t size)
      : pgno_(pgno), bytes_(bytes), size_(size) {
    if (size >= sizeof(PageHeader)) std::memcpy(&header_, bytes, sizeof(header_));
    if (header_.lower >= sizeof(PageHeader) && header_.lower <= header_.upper && header_.upper <= size &&
        (header_.lower - sizeof(PageHeader)) % 2 == 0)
      keys_ = (header_.lower - sizeof(PageHeader)) / 2;
  }

  // The page the reader asked for, and the number the page holds.
  std::uint64_t pgno() const { return pgno_; }
  std::uint64_t number() const { return header_.pgno; }
  bool numbered() const { return header_.pgno == pgno_; }
  const PageHeader& header() const { return header_; }
  std::uint16_t flags() const { return header_.flags; }
  PageKind kind() const {
    const std::uint16_t f = header_.flags;
    if (f & kMetaPageFlag) return PageKind::header;
    if (f & kOverflowPage) return PageKind::overflow;
    if ((f & kSubPage) || ((f & kBranchPage) != 0) == ((f & kLeafPage) != 0)) return PageKind::unknown;
    if (f & kBranchPage) return PageKind::branch;
    return (f & kFixedKeysPage) ? PageKind::fixedKeys : PageKind::leaf;
  }
  // True when it carries no flag beside its kind's, as LMDB writes a page.
  bool plain() const;

  // The number of node offsets, when its bounds lie inside the bytes; std::nullopt otherwise.
  std::optional<std::size_t> keys() const { return keys_; }
  // Node `i` (below keys()) of a page whose nodes were checked.
  PageNode node(std::size_t i) const { return nodeAt(offsetOf(i), kind() == PageKind::branch); }
  std::uint64_t child(std::size_t i) const { return node(i).child; }
  // Key `i` of `size` bytes of a checked page of fixed keys, or of fixed duplicates.
  const std::uint8_t* fixedKey(std::size_t i, std::size_t size) const {
    return bytes_ + sizeof(PageHeader) + i * size;
  }

  // The pages of the overflow run this page begins.
  std::uint64_t overflowPages() const {
    return std::uint64_t{header_.lower} | std::uint64_t{header_.upper} << 16;
  }
  // True when the run is overflow pages holding `size` bytes, its last page at most `lastPage`.
  bool overflowRunSound(std::size_t size, std::uint64_t pageSize, std::uint64_t lastPage) const {
    const std::uint64_t pages = overflowPages();
    return (header_.flags & kOverflowPage) && pages != 0 && pages * pageSize >= size + sizeof(PageHeader) &&
           pgno_ + pages - 1 <= lastPage;
  }
  // Where in the file the value of the overflow run starts.
  std::uint64_t overflowValueAt(std::uint64_t pageSize) const {
    return pgno_ * pageSize + sizeof(PageHeader);
  }

  // The meta record of a header page (of at least kHeaderBytes).
  Meta meta() const {
    Meta out;
    std::memcpy(&out, bytes_ + sizeof(PageHeader), sizeof(out));
    return out;
  }

  // The check of a page at `level` of the tree `db`: its kind, its depth, its bounds and that it
  // holds keys; on a page of fixed keys their room and order; on one of nodes that each lies
  // inside, together they fill [upper, size) exactly and their keys ascend, calling
  // each(const PageNode&) per node in key order as it passes. Returns the keys.
  template <class Each>
  std::size_t check(std::uint16_t level, const DbRecord& db, NodeSpans& spans, Each each) const {
    const std::size_t keys = checkHead(level, db);
    if (!(header_.flags & kFixedKeysPage)) checkNodes(db.flags & kIntegerKey, spans, each);
    return keys;
  }
  // The same check of a page met outside its tree (by a scan of the file): as the root of a tree
  // just deep enough for its kind.
  template <class Each>
  std::size_t checkAlone(bool integerKeys, NodeSpans& spans, Each each) const {
    DbRecord db{};
    db.flags = integerKeys ? kIntegerKey : 0;
    db.depth = kind() == PageKind::branch ? 2 : 1;
    db.root = kNoPage;
    return check(1, db, spans, each);
  }

  // Checks the view as a node's duplicates sub-page and calls each(value, valueSize) per duplicate
  // in order; returns their number.
  template <class Each>
  std::size_t checkSubPage(bool integer, NodeSpans& spans, Each each) const {
    if (size_ < sizeof(PageHeader) || (header_.flags & (kLeafPage | kSubPage)) != (kLeafPage | kSubPage) ||
        !keys_)
      pageFail(pgno_, "a damaged duplicates sub-page");
    if (*keys_ == 0) pageFail(pgno_, "an empty duplicates sub-page");
    if (header_.flags & kFixedKeysPage) {
      const std::size_t keySize = header_.pad;
      if (keySize == 0 || sizeof(PageHeader) + *keys_ * keySize > size_)
        pageFail(pgno_, "fixed duplicates out of the sub-page");
      for (std::size_t i = 0; i < *keys_; ++i) {
        const std::uint8_t* a = fixedKey(i, keySize);
        if (i > 0 && !keyLess(a - keySize, keySize, a, keySize, integer))
          pageFail(pgno_, "duplicates out of order");
        each(a, keySize);
      }
    } else {
      checkNodes(integer, spans, [&](const PageNode& node) { each(node.key, node.keySize); });
    }
    return *keys_;
  }

 private:
  std::size_t offsetOf(std::size_t i) const { return load16(bytes_ + sizeof(PageHeader) + 2 * i); }

  PageNode nodeAt(std::size_t offset, bool branch) const {
    const std::uint8_t* at = bytes_ + offset;
    PageNode out;
    out.flags = load16(at + 4);
    out.keySize = load16(at + 6);
    out.key = at + kNodeHeader;
    out.data = out.key + out.keySize;
    // A branch node's size and flags fields hold the number of the page it points to.
    const std::uint64_t size = std::uint64_t{load16(at)} | std::uint64_t{load16(at + 2)} << 16;
    out.dataSize = branch ? 0 : static_cast<std::size_t>(size);
    out.child = branch ? size | std::uint64_t{out.flags} << 32 : 0;
    return out;
  }

  std::size_t checkHead(std::uint16_t level, const DbRecord& db) const;

  template <class Each>
  void checkNodes(bool integerKeys, NodeSpans& spans, Each each) const {
    const bool branch = kind() == PageKind::branch;
    const std::size_t upper = header_.upper;
    spans.clear();
    const std::uint8_t* previousKey = nullptr;
    std::size_t previousSize = 0;
    for (std::size_t i = 0; i < *keys_; ++i) {
      const std::size_t offset = offsetOf(i);
      if (offset < upper || offset + kNodeHeader > size_) pageFail(pgno_, "a node out of the page");
      const PageNode node = nodeAt(offset, branch);
      std::size_t nodeSize = kNodeHeader + node.keySize;
      if (!branch) {
        if (node.flags & ~(kBigData | kSubData | kDupData)) pageFail(pgno_, "a node of unknown kind");
        nodeSize += (node.flags & kBigData) ? sizeof(std::uint64_t) : node.dataSize;
      }
      if (offset + nodeSize > size_) pageFail(pgno_, "a node runs past the page");
      spans.emplace_back(offset, nodeSize + (nodeSize & 1));
      // A branch page's first key is empty and sorts before everything.
      if (!(branch && i == 0)) {
        if (integerKeys && node.keySize != 8 && node.keySize != 4)
          pageFail(pgno_, "an integer key of " + std::to_string(node.keySize) + " bytes");
        if (previousKey && !keyLess(previousKey, previousSize, node.key, node.keySize, integerKeys))
          pageFail(pgno_, "keys out of order");
        previousKey = node.key;
        previousSize = node.keySize;
      }
      each(node);
    }
    std::sort(spans.begin(), spans.end());
    std::size_t at = upper;
    for (const auto& [offset, length] : spans) {
      if (offset != at) pageFail(pgno_, "nodes overlap or leave a gap");
      at += length;
    }
    if (at != size_) pageFail(pgno_, "nodes do not fill the page");
  }

  std::uint64_t pgno_;
  const std::uint8_t* bytes_;
  std::size_t size_;
  PageHeader header_{};
  std::optional<std::size_t> keys_;
};

// LMDB's two header pages as read from the file, with the page size they give.
struct Headers {
  std::optional<Meta> metas[2];
  std::uint64_t pageSize = 0;
  int newest() const { return !metas[0] ? 1 : !metas[1] ? 0 : (metas[1]->txnid > metas[0]->txnid ? 1 : 0); }
};

Headers readHeaders(int fd, std::uint64_t fileSize);

// The page size of a file whose headers are both lost: the first of LMDB's sizes at which at least
// half of the 64 pages after the headers carry their own number and a page kind, an overflow run
// counting as the pages its first page names; 0 when none does.
std::uint64_t pageSizeOfPages(int fd, std::uint64_t fileSize);

// Hands every page of the file after the headers to each(pgno, bytes), in file order, reading large
// runs of pages in one read each; after each run, ran(pages read so far). Stops at a run it cannot
// read, and once each returns false.
template <class Each, class Ran>
void forEachPage(int fd, std::uint64_t pageSize, std::uint64_t pages, Each each, Ran ran) {
  constexpr std::uint64_t kRunBytes = 8u << 20;
  const std::uint64_t perRun = std::max<std::uint64_t>(1, kRunBytes / pageSize);
  std::vector<std::uint8_t> buffer;
  for (std::uint64_t first = 2; first < pages; first += perRun) {
    const std::uint64_t count = std::min(perRun, pages - first);
    buffer.resize(count * pageSize);
    if (!readAt(fd, buffer.data(), buffer.size(), first * pageSize)) return;
    for (std::uint64_t i = 0; i < count; ++i) {
      if (!each(first + i, buffer.data() + i * pageSize)) {
        ran(first + i + 1);
        return;
      }
    }
    ran(first + count);
  }
}

// The `size` bytes of a value on the overflow pages from `first`, into `out`: false when those
// pages are not overflow pages holding that much inside the file's `pages`.
bool readOverflowValue(int fd, std::uint64_t pageSize, std::uint64_t pages, std::uint64_t first,
                       std::size_t size, std::vector<std::uint8_t>& out);

}  // namespace qv::objectstore::detail::datafile
