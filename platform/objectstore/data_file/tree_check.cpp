#include "platform/objectstore/data_file/tree_check.h"

#include <algorithm>

namespace qv::objectstore::detail::datafile {
namespace {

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
        const PageView view(level[i].pgno, bytesOfPage, pageSize_);
        try {
          if (!view.numbered()) fail(view.pgno(), "holds the number " + std::to_string(view.number()));
          if (level[i].overflow) {
            overflow(level[i], view);
          } else {
            page(level[i], view);
          }
        } catch (const FormatError&) {
          if (!tolerant_ || trees_[level[i].tree].top) throw;
          ++damaged_;
        }
      }
      first = last + 1;
    }
  }

  // A page's counts are taken once it passes: a tree with a page that fails is not compared.
  void page(const Visit& visit, const PageView& view) {
    // Copied: a tree found on this page may grow trees_.
    const DbRecord db = trees_[visit.tree].record;
    const bool branch = view.kind() == PageKind::branch;
    const std::size_t keys = view.check(visit.level, db, spans_, [&](const PageNode& node) {
      if (branch) {
        queue({node.child, visit.tree, static_cast<std::uint16_t>(visit.level + 1), false, 0}, "tree");
      } else {
        value(view.pgno(), visit.tree, node, db);
      }
    });
    Counts& counts = trees_[visit.tree].counts;
    if (view.kind() == PageKind::fixedKeys) {
      ++counts.leaf;
      counts.entries += keys;
      return;
    }
    ++(branch ? counts.branch : counts.leaf);
  }

  void value(std::uint64_t pgno, std::uint32_t tree, const PageNode& node, const DbRecord& db) {
    const std::uint16_t flags = node.flags;
    const std::size_t size = node.dataSize;
    if (flags & kBigData) {
      if (flags & (kSubData | kDupData)) fail(pgno, "a big value of a wrong kind");
      queue({node.overflowPage(), tree, 0, true, size}, "overflow");
      ++trees_[tree].counts.entries;
      return;
    }
    if ((flags & kSubData) && (flags & kDupData)) {
      if (size != sizeof(DbRecord) || !(db.flags & kDupSort)) fail(pgno, "a duplicates tree of a wrong size");
      const DbRecord sub = node.record();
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
      const DbRecord record = node.record();
      ++trees_[tree].counts.entries;
      addTree(record, "named", !(record.flags & kDupSort), false);
      return;
    }
    if (flags & kDupData) {
      if (!(db.flags & kDupSort) || size < sizeof(PageHeader)) fail(pgno, "duplicates where none belong");
      // The outer page's spans are in use: a sub-page keeps its own.
      trees_[tree].counts.entries +=
          PageView(pgno, node.data, size)
              .checkSubPage(db.flags & kIntegerDup, subSpans_, [](const std::uint8_t*, std::size_t) {});
      return;
    }
    ++trees_[tree].counts.entries;
  }

  void overflow(const Visit& visit, const PageView& view) {
    if (!view.overflowRunSound(visit.size, pageSize_, lastPage_)) fail(visit.pgno, "a damaged overflow page");
    const std::uint64_t pages = view.overflowPages();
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
  NodeSpans spans_;
  NodeSpans subSpans_;
};

}  // namespace

TreeCheckResult checkTrees(int fd, std::uint64_t pageSize, std::uint64_t lastPage, const Meta& meta,
                           bool topCounts, bool tolerant) {
  TreeCheck check(fd, pageSize, lastPage, topCounts, tolerant);
  std::string problem = check.run(meta);
  return {std::move(problem), check.reached()};
}

}  // namespace qv::objectstore::detail::datafile
