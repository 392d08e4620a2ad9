#include "platform/objectstore/data_file/header_from_pages.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/objectstore/data_file/tree_check.h"

namespace qv::objectstore::detail::datafile {
namespace {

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
      const TreeCheckResult check = checkTrees(fd_, pageSize_, meta.lastPage, meta, false, tolerant);
      if (!check.problem.empty()) continue;
      const std::vector<bool>& reached = check.reached;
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
    NodeSpans spans;
    forEachPage(
        fd_, pageSize_, pages_,
        [&](std::uint64_t pgno, const std::uint8_t* bytes) {
          page(pgno, bytes, spans);
          return true;
        },
        [](std::uint64_t) {});
  }

  void page(std::uint64_t pgno, const std::uint8_t* bytes, NodeSpans& spans) {
    const PageView view(pgno, bytes, pageSize_);
    const bool branch = view.kind() == PageKind::branch;
    if (!view.numbered() || !view.plain() || (!branch && view.kind() != PageKind::leaf)) return;
    auto sound = [&](bool integerKeys, auto each) {
      try {
        view.checkAlone(integerKeys, spans, each);
        return true;
      } catch (const FormatError&) {
        return false;
      }
    };
    if (branch) {
      Branch b;
      std::vector<std::uint64_t> children;
      auto child = [&](const PageNode& node) { children.push_back(node.child); };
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
              [&](const PageNode& node) {
                records = records && node.flags == kSubData && node.dataSize == sizeof(DbRecord);
              }) &&
        records) {
      mainLeaves_.insert(pgno);
      return;
    }
    FreeLeaf leaf;
    bool lists = true;
    if (sound(true,
              [&](const PageNode& node) {
                if (node.keySize != sizeof(std::uint64_t)) {
                  lists = false;
                  return;
                }
                leaf.highest = std::max(leaf.highest, load64(node.key));
                const std::size_t size = node.dataSize;
                if (node.flags == kBigData) {
                  lists = lists && size % sizeof(std::uint64_t) == 0 &&
                          size <= (pages_ + 1) * sizeof(std::uint64_t);
                } else {
                  lists = lists && node.flags == 0 && pageList(node.data, size);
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
    // A leaf of the free list, as classify() found it.
    const PageView view(pgno, bytes.data(), pageSize_);
    NodeSpans spans;
    std::vector<std::uint8_t> value;
    bool readable = true;
    try {
      view.checkAlone(true, spans, [&](const PageNode& node) {
        const std::uint8_t* data = node.data;
        if (node.flags == kBigData) {
          if (!readOverflowValue(fd_, pageSize_, pages_, node.overflowPage(), node.dataSize, value) ||
              !pageList(value.data(), node.dataSize)) {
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

}  // namespace

PagesHeader headerFromPages(int fd, std::uint64_t pageSize, std::uint64_t pages) {
  HeaderFromPages made(fd, pageSize, pages);
  PagesHeader out;
  out.meta = made.run();
  out.newestCommit = made.newestCommit();
  return out;
}

}  // namespace qv::objectstore::detail::datafile
