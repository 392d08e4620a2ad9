/*
 * Reads the file's bytes at given offsets and decides whether what lies there can be believed:
 * header records, the page size, overflow values and the head of a tree page. readHeaders tries
 * one page size after another and has readMeta judge both slots at each, while pageSizeOfPages
 * works from the pages alone. checkHead is the first half of PageView::check and must pass before
 * checkNodes walks the nodes. Reading functions report failure by their return value; a broken
 * rule in checkHead throws through pageFail.
 */
#include "platform/objectstore/data_file/page_format.h"

#include <unistd.h>

#include <cerrno>

namespace qv::objectstore::detail::datafile {

// All or nothing: short reads are continued, and reaching the end of the file early counts as
// failure, when `out` may already be partly filled. pread takes its own offset, so the
// descriptor's position stays untouched.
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

std::optional<Meta> readMeta(int fd, std::uint64_t pageSize, std::uint64_t slot) {
  std::uint8_t raw[kHeaderBytes];
  if (!readAt(fd, raw, sizeof(raw), slot * pageSize)) return std::nullopt;
  const PageView page(slot, raw, sizeof(raw));
  const Meta meta = page.meta();
  const std::uint32_t size = pageSizeOf(meta);
  if (!page.numbered() || page.kind() != PageKind::header || meta.magic != kMagic ||
      meta.version != kDataVersion)
    return std::nullopt;
  // Slot 0 lies at offset 0 whatever size is tried, so only this comparison with the recorded size
  // turns down a wrong candidate there. A power of two shares no bit with the number below it:
  // 4096 & 4095 is 0.
  if (size != pageSize || size < 512 || size > 65536 || (size & (size - 1)) != 0) return std::nullopt;
  if (meta.lastPage < 1) return std::nullopt;
  for (const DbRecord& db : meta.dbs) {
    // Pages 0 and 1 are the headers, so a tree's root starts at 2; kNoPage marks an empty tree.
    if (db.root != kNoPage && (db.root < 2 || db.root > meta.lastPage)) return std::nullopt;
  }
  return meta;
}

[[noreturn]] void pageFail(std::uint64_t pgno, const std::string& what) {
  throw FormatError("page " + std::to_string(pgno) + ": " + what);
}

bool keyLess(const std::uint8_t* a, std::size_t an, const std::uint8_t* b, std::size_t bn, bool integer) {
  // Compared as numbers because byte order would mislead: on a little-endian machine 256 starts
  // with a zero byte and would sort before 1. The copies allow for keys at unaligned addresses.
  if (integer && an == 8 && bn == 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    return x < y;
  }
  const int c = std::memcmp(a, b, std::min(an, bn));
  // Strictly less, so equal keys give false and callers see duplicates as out of order; a prefix
  // sorts before the longer key.
  return c < 0 || (c == 0 && an < bn);
}

Headers readHeaders(int fd, std::uint64_t fileSize) {
  // The page size is in the header itself; when page 0 is unreadable, try the sizes LMDB uses.
  std::vector<std::uint64_t> pageSizes;
  {
    std::uint8_t raw[kHeaderBytes];
    if (readAt(fd, raw, sizeof(raw), 0))
      pageSizes.push_back(pageSizeOf(PageView(0, raw, sizeof(raw)).meta()));
    for (std::uint64_t size : {4096, 8192, 16384, 65536}) pageSizes.push_back(size);
  }
  Headers out;
  for (std::uint64_t size : pageSizes) {
    // The size taken from page 0 is still unproved, and the file must have room for two headers of
    // it.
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

std::uint64_t pageSizeOfPages(int fd, std::uint64_t fileSize) {
  constexpr std::uint64_t kJudged = 64;
  for (std::uint64_t size : {4096, 8192, 16384, 65536}) {
    const std::uint64_t filePages = fileSize / size;
    const std::uint64_t pages = std::min<std::uint64_t>(filePages, 2 + kJudged);
    if (pages < 4) continue;
    std::uint64_t sound = 0;
    for (std::uint64_t pgno = 2; pgno < pages;) {
      std::uint8_t head[sizeof(PageHeader)];
      if (!readAt(fd, head, sizeof(head), pgno * size)) break;
      const PageView page(pgno, head, sizeof(head));
      const std::uint16_t kind = page.flags() & (kBranchPage | kLeafPage | kOverflowPage);
      // The pages inside an overflow run carry neither number nor kind: a run that fits in the file
      // counts as the pages its first page names, or a store of large rows would not look like one.
      std::uint64_t run = 1;
      // A run of zero pages would stop the loop from advancing, so such a page counts as one.
      if (page.numbered() && kind == kOverflowPage && page.overflowPages() != 0 &&
          page.overflowPages() <= filePages - pgno)
        run = page.overflowPages();
      if (page.numbered() && (kind == kBranchPage || kind == kLeafPage || kind == kOverflowPage))
        sound += std::min(run, pages - pgno);
      pgno += run;
    }
    if (sound * 2 >= pages - 2) return size;
  }
  return 0;
}

bool readOverflowValue(int fd, std::uint64_t pageSize, std::uint64_t pages, std::uint64_t first,
                       std::size_t size, std::vector<std::uint8_t>& out) {
  if (first < 2 || first >= pages) return false;
  std::uint8_t head[sizeof(PageHeader)];
  if (!readAt(fd, head, sizeof(head), first * pageSize)) return false;
  const PageView page(first, head, sizeof(head));
  // Checked before `out` grows, so a size the run cannot hold is refused first. At 4096 bytes a
  // page, a value of 5000 needs 5016 with the header, hence two pages.
  if (!page.numbered() || !page.overflowRunSound(size, pageSize, pages - 1)) return false;
  out.resize(size);
  return readAt(fd, out.data(), size, page.overflowValueAt(pageSize));
}

// kind() ignores extra bits, this does not: flags 0x12 are of kind leaf, yet not plain.
bool PageView::plain() const {
  switch (kind()) {
    case PageKind::branch:
      return header_.flags == kBranchPage;
    case PageKind::leaf:
      return header_.flags == kLeafPage;
    case PageKind::fixedKeys:
      return header_.flags == (kLeafPage | kFixedKeysPage);
    case PageKind::overflow:
      return header_.flags == kOverflowPage;
    case PageKind::header:
      return header_.flags == kMetaPageFlag;
    case PageKind::unknown:
      break;
  }
  return false;
}

std::size_t PageView::checkHead(std::uint16_t level, const DbRecord& db) const {
  const PageKind kind = this->kind();
  if (kind != PageKind::branch && kind != PageKind::leaf && kind != PageKind::fixedKeys)
    pageFail(pgno_, "not a tree page");
  const bool branch = kind == PageKind::branch;
  // Levels count from 1 at the root: at depth 3, levels 1 and 2 must be branches and level 3 a
  // leaf.
  if (branch != (level < db.depth)) pageFail(pgno_, "at the wrong depth");
  if (!keys_) pageFail(pgno_, "bounds out of the page");
  if (*keys_ == 0) pageFail(pgno_, "no keys");
  if (header_.flags & kFixedKeysPage) {
    const std::size_t size = db.pad;
    // Such a page keeps lower and upper only to count its free space; its keys run from the header.
    if (branch || size == 0 || sizeof(PageHeader) + *keys_ * size > size_)
      pageFail(pgno_, "fixed keys out of the page");
    for (std::size_t i = 1; i < *keys_; ++i) {
      const std::uint8_t* a = fixedKey(i - 1, size);
      if (!keyLess(a, size, a + size, size, db.flags & kIntegerKey)) pageFail(pgno_, "keys out of order");
    }
  }
  return *keys_;
}

}  // namespace qv::objectstore::detail::datafile
