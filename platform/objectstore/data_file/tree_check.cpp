#include "platform/objectstore/data_file/tree_check.h"

#include <algorithm>
#include <cstring>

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
    const std::size_t keys = checkTreePage(pgno, header, bytes, pageSize_, visit.level, db);
    const bool branch = header.flags & kBranchPage;
    const bool integerKeys = db.flags & kIntegerKey;
    if (header.flags & kFixedKeysPage) {
      ++trees_[visit.tree].counts.leaf;
      trees_[visit.tree].counts.entries += keys;
      return;
    }
    ++(branch ? trees_[visit.tree].counts.branch : trees_[visit.tree].counts.leaf);
    nodes(pgno, bytes, pageSize_, header.upper, keys, branch, integerKeys,
          [&](const std::uint8_t* node, std::uint16_t flags, std::size_t dataSize) {
            const std::uint8_t* data = node + kNodeHeader + load16(node + 6);
            if (branch) {
              queue(
                  {childPage(node, flags), visit.tree, static_cast<std::uint16_t>(visit.level + 1), false, 0},
                  "tree");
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
      // The outer page's spans are in use: a sub-page keeps its own.
      trees_[tree].counts.entries += checkSubPage(pgno, data, size, db.flags & kIntegerDup, subSpans_,
                                                  [](const std::uint8_t*, std::size_t) {});
      return;
    }
    ++trees_[tree].counts.entries;
  }

  void overflow(const Visit& visit, const PageHeader& header) {
    if (!overflowRunSound(header, visit.pgno, visit.size, pageSize_, lastPage_))
      fail(visit.pgno, "a damaged overflow page");
    const std::uint64_t pages = overflowPagesOf(header);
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
  std::vector<std::pair<std::size_t, std::size_t>> subSpans_;
};

}  // namespace

TreeCheckResult checkTrees(int fd, std::uint64_t pageSize, std::uint64_t lastPage, const Meta& meta,
                           bool topCounts, bool tolerant) {
  TreeCheck check(fd, pageSize, lastPage, topCounts, tolerant);
  std::string problem = check.run(meta);
  return {std::move(problem), check.reached()};
}

}  // namespace qv::objectstore::detail::datafile
