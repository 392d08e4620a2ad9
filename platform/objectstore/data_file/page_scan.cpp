#include "platform/objectstore/data_file/page_scan.h"

#include <cstring>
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
    const std::optional<std::size_t> keys = keysOf(header, pageSize_);
    if (!keys || *keys == 0) return false;
    nodes_.clear();
    try {
      checkNodes(pgno, bytes, pageSize_, header.upper, *keys, false, true, spans_,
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

}  // namespace

std::uint64_t scanPages(int fd, std::uint64_t pageSize, std::uint64_t pages, const PageScanVisitor& visitor) {
  return PageScan(fd, pageSize, pages, visitor).run();
}

}  // namespace qv::objectstore::detail::datafile
