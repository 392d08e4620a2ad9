/*
 * Goes through a file's pages in order and hands the visitor the entries of leaf pages that prove
 * sound on their own, following no tree. A page must pass as a whole before an entry of it goes
 * out. A value on overflow pages is fetched when its node comes up, into one buffer that the next
 * such value reuses.
 */
#include "platform/objectstore/data_file/page_scan.h"

#include <vector>

namespace qv::objectstore::detail::datafile {
namespace {

class PageScan {
 public:
  PageScan(int fd, std::uint64_t pageSize, std::uint64_t pages, const PageScanVisitor& visitor)
      : fd_(fd), pageSize_(pageSize), pages_(pages), visitor_(visitor) {}

  std::uint64_t run() {
    std::uint64_t leaves = 0;
    forEachPage(
        fd_, pageSize_, pages_,
        [&](std::uint64_t pgno, const std::uint8_t* bytes) {
          if (visitor_.skip && visitor_.skip(pgno)) return true;
          if (leafPage(pgno, bytes)) ++leaves;
          // Asked only after a whole page, so the rest of its entries still go out when the first
          // one satisfies the visitor.
          return !visitor_.done || !visitor_.done();
        },
        [&](std::uint64_t read) {
          if (visitor_.progress) visitor_.progress(read, pages_);
        });
    return leaves;
  }

 private:
  bool leafPage(std::uint64_t pgno, const std::uint8_t* bytes) {
    const PageView view(pgno, bytes, pageSize_);
    if (!view.numbered() || view.kind() != PageKind::leaf || !view.plain()) return false;
    std::size_t keys = 0;
    try {
      // Finishes before the loop below hands anything on, so a fault in the last node also holds
      // back the first.
      keys = view.checkAlone(true, spans_, [&](const PageNode& node) {
        if (node.keySize != sizeof(std::uint64_t)) pageFail(pgno, "not a table of rows");
      });
    } catch (const FormatError&) {
      return false;
    }
    for (std::size_t i = 0; i < keys; ++i) {
      const PageNode n = view.node(i);
      // Nodes with any other flags are passed over, yet the page still counts as a leaf.
      if (n.flags == 0) {
        visitor_.entry({pgno, {n.key, sizeof(std::uint64_t)}, {n.data, n.dataSize}});
      } else if (n.flags == kBigData) {
        overflowValue(pgno, n.key, n.overflowPage(), n.dataSize);
      }
    }
    return true;
  }

  void overflowValue(std::uint64_t pgno, const std::uint8_t* key, std::uint64_t first, std::size_t size) {
    if (!readOverflowValue(fd_, pageSize_, pages_, first, size, value_)) return;
    visitor_.entry({pgno, {key, sizeof(std::uint64_t)}, {value_.data(), value_.size()}});
  }

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t pages_;
  const PageScanVisitor& visitor_;
  std::vector<std::uint8_t> value_;
  NodeSpans spans_;
};

}  // namespace

std::uint64_t scanPages(int fd, std::uint64_t pageSize, std::uint64_t pages, const PageScanVisitor& visitor) {
  return PageScan(fd, pageSize, pages, visitor).run();
}

}  // namespace qv::objectstore::detail::datafile
