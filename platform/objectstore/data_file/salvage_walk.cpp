/*
 * Recovers entries from the trees of a damaged file by descending from the two roots a header
 * gives. The free list is walked first, then the table of trees, and from there each named tree
 * the visitor wants. A page is marked seen, read, and checked as a whole before its entries go
 * out, so damage costs that page and what hangs below it but does not end the walk. The flags
 * freeTree_ and main_ tell the shared walk code which tree it is in, so they must be set before a
 * tree is entered.
 */
#include "platform/objectstore/data_file/salvage_walk.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::objectstore::detail::datafile {
namespace {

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
    // With freeTree_ set, emit turns the entries into marks in free_ and the visitor sees none of
    // them.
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
  void tree(const DbRecord& db, const std::string& name) {
    // An empty tree or a depth outside 1 to 32 is passed over without counting as left out, since
    // no page was tried.
    if (db.root == kNoPage || db.depth == 0 || db.depth > 32) return;
    walk(db.root, db, 1, name, nullptr, 0);
  }

  // An entry of a tree the visitor wanted, or of the free list: a count, then that many pages.
  void emit(const SalvagedEntry& entry) {
    if (!freeTree_) {
      visitor_.entry(entry);
      return;
    }
    // At least one whole number must be there, or the load below would read past the value and the
    // subtraction after it would wrap.
    if (entry.value.size() < sizeof(std::uint64_t)) return;
    const std::uint64_t count = load64(entry.value.data());
    // The count itself takes the first 8 bytes: a value of 24 bytes has three numbers, so a count
    // of 2 passes and 3 is refused.
    if (count > (entry.value.size() / sizeof(std::uint64_t)) - 1) return;
    for (std::uint64_t i = 1; i <= count; ++i) {
      const std::uint64_t pgno = load64(entry.value.data() + i * sizeof(std::uint64_t));
      // The page numbers come from the file and may lie beyond the last page, so each is held
      // against the size of free_ before it is used as an index.
      if (pgno < free_.size()) free_[pgno] = true;
    }
  }

  // Reads page `pgno` into `out` and views it there: none (counted as left out) when it is outside
  // the file, met before, unreadable or numbered otherwise.
  std::optional<PageView> readPage(std::uint64_t pgno, std::vector<std::uint8_t>& out) {
    // Pages 0 and 1 are the headers and belong to no tree. The test against lastPage_ must come
    // before seen_ is indexed, as seen_ ends at that page.
    if (pgno < 2 || pgno > lastPage_ || pgno >= filePages_ || seen_[pgno]) {
      ++leftOut_;
      return std::nullopt;
    }
    // Marked before the read, so a page that fails is not tried again and a child pointing back to
    // its parent ends there instead of looping.
    seen_[pgno] = true;
    out.resize(pageSize_);
    if (!readAt(fd_, out.data(), pageSize_, pgno * pageSize_)) {
      ++leftOut_;
      return std::nullopt;
    }
    const PageView view(pgno, out.data(), pageSize_);
    if (!view.numbered()) {
      ++leftOut_;
      return std::nullopt;
    }
    ++read_;
    sound_[pgno] = true;
    if (visitor_.progress && read_ % 256 == 0) visitor_.progress(read_, lastPage_ + 1);
    return view;
  }

  // A tree page; `dupKey` set when the tree holds the duplicates of that key of `name`.
  void walk(std::uint64_t pgno, const DbRecord& db, std::uint16_t level, const std::string& name,
            const std::uint8_t* dupKey, std::size_t dupKeySize) {
    // Local to each call, because the keys and values handed on point into it while deeper calls
    // read pages of their own. A duplicates tree's dupKey also points into the buffer of the outer
    // page.
    std::vector<std::uint8_t> bytes;
    const std::optional<PageView> page = readPage(pgno, bytes);
    if (!page) {
      if (visitor_.leftOut) visitor_.leftOut(name);
      return;
    }
    const PageView& view = *page;
    const bool branch = view.kind() == PageKind::branch;
    const bool dups = dupKey != nullptr;
    // Where in the file a byte of the page lies.
    auto offsetOf = [&](const std::uint8_t* at) {
      // With pages of 4096 bytes, byte 100 of page 5 lies at 5 * 4096 + 100 = 20580.
      return pgno * pageSize_ + static_cast<std::uint64_t>(at - bytes.data());
    };
    // Only the page's own check is damage: what the visitor throws is its own and goes on out.
    std::size_t keys = 0;
    try {
      keys = view.check(level, db, spans_, [](const PageNode&) {});
    } catch (const FormatError&) {
      ++leftOut_;
      // readPage had already counted the page as read and sound, so both are taken back here, and
      // the page ends up only among those left out.
      --read_;
      sound_[pgno] = false;
      if (visitor_.leftOut) visitor_.leftOut(name);
      return;
    }
    if (view.kind() == PageKind::fixedKeys) {
      if (!dups) return;  // fixed keys without values only hold duplicates
      const std::size_t size = db.pad;
      for (std::size_t i = 0; i < keys; ++i) {
        const std::uint8_t* key = view.fixedKey(i, size);
        emit({name, {dupKey, dupKeySize}, {key, size}, offsetOf(key)});
      }
      return;
    }
    for (std::size_t i = 0; i < keys; ++i) {
      const PageNode n = view.node(i);
      const std::uint8_t* key = n.key;
      const std::size_t keySize = n.keySize;
      const std::uint8_t* data = n.data;
      if (branch) {
        // Children are visited in node order, so a sound tree's entries go out in the order of its
        // keys. The level rises by one for the check of the child page.
        walk(n.child, db, static_cast<std::uint16_t>(level + 1), name, dupKey, dupKeySize);
        continue;
      }
      const std::uint64_t dataOffset = offsetOf(data);
      if (dups) {
        // In a tree of duplicates the node's key is the value, and the outer dupKey is the key it
        // belongs to.
        emit({name, {dupKey, dupKeySize}, {key, keySize}, offsetOf(key)});
      } else if (main_) {
        // In the table of trees only a record of a named tree is of use: the right flag, no
        // duplicates flag, and exactly the size of a record. Other entries are passed over.
        if ((n.flags & kSubData) && !(n.flags & kDupData) && n.dataSize == sizeof(DbRecord)) {
          const std::string named(reinterpret_cast<const char*>(key), keySize);
          const DbRecord record = n.record();
          // Told for every named tree found, before wanted is asked, so the visitor learns the
          // recorded count even of trees it does not want read.
          if (visitor_.treeEntries) visitor_.treeEntries(named, record.entries);
          if (!visitor_.wanted || !visitor_.wanted(named)) continue;
          // Cleared while the named tree is walked, or its own entries would be taken for records
          // of trees. It is set again for the next node of this page.
          main_ = false;
          tree(record, named);
          main_ = true;
        }
      } else if (n.flags & kBigData) {
        overflowValue(name, key, keySize, n.overflowPage(), n.dataSize);
      } else if ((n.flags & kSubData) && (n.flags & kDupData)) {
        if (n.dataSize != sizeof(DbRecord) || !(db.flags & kDupSort)) continue;
        const DbRecord sub = n.record();
        // The same limits as in tree(), which is not used here because the walk must carry the
        // outer key along.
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
    if (!(db.flags & kDupSort)) return;
    // Handed on only once the whole sub-page proves sound.
    std::vector<std::pair<const std::uint8_t*, std::size_t>> values;
    try {
      PageView(0, data, size)
          .checkSubPage(db.flags & kIntegerDup, subSpans_,
                        [&](const std::uint8_t* value, std::size_t valueSize) {
                          values.emplace_back(value, valueSize);
                        });
    } catch (const FormatError&) {
      return;
    }
    // The values point into the outer page, so the distance from data added to the sub-page's
    // offset gives each one's place in the file.
    for (const auto& [value, valueSize] : values)
      emit({name, {key, keySize}, {value, valueSize}, offset + static_cast<std::uint64_t>(value - data)});
  }

  void overflowValue(const std::string& name, const std::uint8_t* key, std::size_t keySize,
                     std::uint64_t pgno, std::size_t size) {
    std::vector<std::uint8_t> value;
    if (readOverflow(pgno, size, value)) {
      // The value starts right behind the header of the run's first page, and that is the offset
      // reported.
      emit({name, {key, keySize}, {value.data(), value.size()}, pgno * pageSize_ + sizeof(PageHeader)});
    } else if (!freeTree_ && visitor_.valueLost) {
      visitor_.valueLost(name, {key, keySize});
    }
  }

  // The value of the overflow run at `pgno` into `value`; false (counted as left out) when any of
  // its pages is lost.
  bool readOverflow(std::uint64_t pgno, std::size_t size, std::vector<std::uint8_t>& value) {
    std::vector<std::uint8_t> first;
    const std::optional<PageView> page = readPage(pgno, first);
    if (!page) return false;
    const std::uint64_t pages = page->overflowPages();
    // The run must end inside both the header's last page and the real file. filePages_ is not
    // zero here, since readPage has already accepted a page below it.
    if (!page->overflowRunSound(size, pageSize_, std::min(lastPage_, filePages_ - 1))) {
      ++leftOut_;
      sound_[pgno] = false;
      return false;
    }
    for (std::uint64_t p = pgno + 1; p < pgno + pages; ++p) {
      // A page met before belongs to something else as well, so the value cannot be relied on. The
      // pages already marked stay marked.
      if (seen_[p]) {
        ++leftOut_;
        return false;
      }
      seen_[p] = true;
    }
    value.resize(size);
    // Only the first page of a run has a header, so the value is read in one piece across the page
    // borders.
    if (!readAt(fd_, value.data(), size, page->overflowValueAt(pageSize_))) {
      ++leftOut_;
      return false;
    }
    return true;
  }

  int fd_;
  std::uint64_t pageSize_;
  std::uint64_t lastPage_;
  std::uint64_t filePages_;
  const SalvageVisitor& visitor_;
  // Tried by the walk, whether or not the page proved sound.
  std::vector<bool> seen_;
  std::vector<bool> sound_;  // read and handed on whole
  std::vector<bool> free_;
  NodeSpans spans_;
  NodeSpans subSpans_;
  // True only on the pages of the table of trees itself, not inside a named tree.
  bool main_ = false;
  bool freeTree_ = false;
  std::uint64_t read_ = 0;
  std::uint64_t leftOut_ = 0;
};
}  // namespace

SalvageCounts walkTrees(int fd, std::uint64_t pageSize, std::uint64_t filePages, const Meta& meta,
                        bool headerRead, const SalvageVisitor& visitor) {
  SalvageWalk walk(fd, pageSize, meta.lastPage, filePages, visitor);
  walk.run(meta);
  const std::uint64_t pages = meta.lastPage + 1;
  // The second number is the pages not read, headers among them: a last page of 9 makes 10 pages,
  // and with 6 read it is 4. The comparison keeps the unsigned subtraction from wrapping.
  return {walk.pagesRead(),    pages > walk.pagesRead() ? pages - walk.pagesRead() : 0,
          walk.pagesLeftOut(), walk.pagesReached(),
          walk.pagesFree(),    meta.txnid,
          meta.lastPage,       headerRead};
}

}  // namespace qv::objectstore::detail::datafile
