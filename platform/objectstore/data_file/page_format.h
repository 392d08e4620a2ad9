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

// The page a branch node points to: its number spread over the node's size and flags fields.
inline std::uint64_t childPage(const std::uint8_t* node, std::uint16_t flags) {
  return std::uint64_t{load16(node)} | std::uint64_t{load16(node + 2)} << 16 | std::uint64_t{flags} << 32;
}

// The number of node offsets a page (or sub-page) of `size` bytes holds, when its bounds are
// inside it; std::nullopt when they are not.
inline std::optional<std::size_t> keysOf(const PageHeader& header, std::size_t size) {
  if (header.lower < sizeof(PageHeader) || header.lower > header.upper || header.upper > size ||
      (header.lower - sizeof(PageHeader)) % 2 != 0)
    return std::nullopt;
  return (header.lower - sizeof(PageHeader)) / 2;
}

// The pages of an overflow run whose first page has `header`.
inline std::uint64_t overflowPagesOf(const PageHeader& header) {
  return std::uint64_t{header.lower} | std::uint64_t{header.upper} << 16;
}

// True when the run from page `first` is overflow pages holding `size` bytes, its last page at
// most `lastPage`.
inline bool overflowRunSound(const PageHeader& header, std::uint64_t first, std::size_t size,
                             std::uint64_t pageSize, std::uint64_t lastPage) {
  const std::uint64_t pages = overflowPagesOf(header);
  return (header.flags & kOverflowPage) && pages != 0 && pages * pageSize >= size + sizeof(PageHeader) &&
         first + pages - 1 <= lastPage;
}

// The keys of a duplicates sub-page of `size` bytes, when it is one and its bounds are inside it.
inline std::optional<std::size_t> subPageKeys(const PageHeader& sub, std::size_t size) {
  if ((sub.flags & (kLeafPage | kSubPage)) != (kLeafPage | kSubPage)) return std::nullopt;
  return keysOf(sub, size);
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

// Checks the head of a page at `level` of the tree `db`: its kind, its depth, its bounds and that
// it holds keys, and on a page of fixed keys their room and order. Returns its keys.
std::size_t checkTreePage(std::uint64_t pgno, const PageHeader& header, const std::uint8_t* bytes,
                          std::size_t pageSize, std::uint16_t level, const DbRecord& db);

// Checks the duplicates sub-page of `size` bytes at `data` (the value of a node on page `pgno`)
// and calls each(value, valueSize) per duplicate in order; returns their number. `spans` is room
// for checkNodes.
template <class Each>
std::size_t checkSubPage(std::uint64_t pgno, const std::uint8_t* data, std::size_t size, bool integer,
                         std::vector<std::pair<std::size_t, std::size_t>>& spans, Each each) {
  if (size < sizeof(PageHeader)) pageFail(pgno, "a damaged duplicates sub-page");
  PageHeader sub;
  std::memcpy(&sub, data, sizeof(sub));
  const std::optional<std::size_t> keys = subPageKeys(sub, size);
  if (!keys) pageFail(pgno, "a damaged duplicates sub-page");
  if (*keys == 0) pageFail(pgno, "an empty duplicates sub-page");
  if (sub.flags & kFixedKeysPage) {
    const std::size_t keySize = sub.pad;
    if (keySize == 0 || sizeof(PageHeader) + *keys * keySize > size)
      pageFail(pgno, "fixed duplicates out of the sub-page");
    for (std::size_t i = 0; i < *keys; ++i) {
      const std::uint8_t* a = data + sizeof(PageHeader) + i * keySize;
      if (i > 0 && !keyLess(a - keySize, keySize, a, keySize, integer))
        pageFail(pgno, "duplicates out of order");
      each(a, keySize);
    }
  } else {
    checkNodes(pgno, data, size, sub.upper, *keys, false, integer, spans,
               [&](const std::uint8_t* node, std::uint16_t, std::size_t) {
                 each(node + kNodeHeader, std::size_t{load16(node + 6)});
               });
  }
  return *keys;
}

// LMDB's two header pages as read from the file, with the page size they give.
struct Headers {
  std::optional<Meta> metas[2];
  std::uint64_t pageSize = 0;
  int newest() const { return !metas[0] ? 1 : !metas[1] ? 0 : (metas[1]->txnid > metas[0]->txnid ? 1 : 0); }
};

Headers readHeaders(int fd, std::uint64_t fileSize);

// The page size of a file whose headers are both lost: the size at which most of its first pages
// carry their own number and a page kind; 0 when none does.
std::uint64_t pageSizeOfPages(int fd, std::uint64_t fileSize);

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
                       std::size_t size, std::vector<std::uint8_t>& out);

}  // namespace qv::objectstore::detail::datafile
