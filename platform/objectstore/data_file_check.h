#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::objectstore::detail {

// Checks the store's data file before LMDB maps it: LMDB reads pages through its map and a page
// past the end of a cut-short file faults the process (SIGBUS) instead of failing. Raises
// StorageError("store open failed") naming the folder and the cause when the file is not a store
// or holds fewer pages than its header claims. When one of LMDB's two header pages is unreadable
// and the other is sound, the bad one is rewritten from the sound one (it holds no data, and LMDB
// rewrites one of them on every commit); no other byte of the file is ever written. `recognise`
// (may be empty) runs once the file proves sound with no other process on it, before that write:
// what it throws ends the check.
void checkDataFile(const std::filesystem::path& directory, const std::function<void()>& recognise = {});

// The open failure for an LMDB or system error code, naming the folder and the cause in words.
[[noreturn]] void openFail(const std::filesystem::path& directory, int rc, const std::string& context = {});

// The open failure for a data file that is not the store's: ForeignFileError naming the folder and
// what the file holds.
[[noreturn]] void foreignFileFail(const std::filesystem::path& directory, const std::string& context);

// What a sound data file holds by its newest header: each named database with the entries its
// record gives, the entries of the main database (the named ones among them) and the keys of the
// named database "meta". Read without LMDB, which writes its lock file on opening; never writes.
struct DataFileContents {
  std::map<std::string, std::uint64_t> databases;
  std::uint64_t mainEntries = 0;
  std::set<std::string> metaKeys;
};
DataFileContents readDataFileContents(const std::filesystem::path& directory);

// One entry a salvage walk found: its named database, key and value (a duplicate of a key comes as
// one entry per value), and where the value's bytes lie in the file.
struct SalvagedEntry {
  std::string_view database;
  std::span<const std::uint8_t> key;
  std::span<const std::uint8_t> value;
  std::uint64_t valueOffset = 0;
};

struct SalvageVisitor {
  // Which named databases to walk (all when unset).
  std::function<bool(const std::string&)> wanted;
  // Called per entry; the spans last until it returns.
  std::function<void(const SalvagedEntry&)> entry;
  // Pages read so far and the file's page count; called now and then.
  std::function<void(std::uint64_t, std::uint64_t)> progress;
  // Each named database of the file's table of trees, with the number of entries its record
  // gives, wanted or not.
  std::function<void(const std::string&, std::uint64_t)> treeEntries;
  // Each page left out, by the name of the tree it belongs to (empty for the table of trees).
  std::function<void(const std::string&)> leftOut;
  // Each entry of a wanted tree whose key was read but whose value lay on pages left out (a row too
  // large for its page): its database and key.
  std::function<void(const std::string&, std::span<const std::uint8_t>)> valueLost;
};

struct SalvageCounts {
  std::uint64_t pagesRead = 0;
  std::uint64_t pagesNotRead = 0;  // of the file's pages: free, damaged or only reachable through damage
  std::uint64_t pagesLeftOut = 0;  // pages the walk reached and found damaged
  std::vector<bool> pagesReached;  // by page number: read by the walk, sound or not
  std::vector<bool> pagesFree;     // by page number: named by the file's free list
  std::uint64_t txn = 0;           // the commit of the header walked
  std::uint64_t lastPage = 0;      // the last page that header names
  bool headerRead = false;         // false: the header was made from the pages (both lost)
};

// Walks a data file that may be damaged (never writing to it), from its newest sound header (with
// both lost, from one made again from the newest table of trees and free list its pages hold), and
// hands every entry of a sound page to the visitor; a damaged page is left out with all it leads
// to. StorageError("store open failed") when the file cannot be read or no header can be had.
SalvageCounts salvageDataFile(const std::filesystem::path& directory, const SalvageVisitor& visitor);

// One entry a page scan found on a leaf page of rows: its page, its 8-byte key and its value.
struct ScannedEntry {
  std::uint64_t pgno = 0;
  std::span<const std::uint8_t> key;
  std::span<const std::uint8_t> value;
};

struct PageScanVisitor {
  // Pages not to look at (none when unset).
  std::function<bool(std::uint64_t)> skip;
  // Called per entry; the spans last until it returns.
  std::function<void(const ScannedEntry&)> entry;
  // Pages scanned so far and the file's page count; called now and then, and when the scan ends.
  std::function<void(std::uint64_t, std::uint64_t)> progress;
  // Asked after each page looked at: true ends the scan there (never when unset).
  std::function<bool()> done;
};

// Reads every page of a data file that may be damaged (never writing to it), with or without its
// headers and trees, and hands on each entry of every sound leaf page whose keys are 8 bytes: what
// a table of rows holds, wherever its page hangs (or whether it hangs anywhere: a free page keeps
// what an earlier commit left there). Returns the number of such pages. StorageError("store open
// failed") when the file cannot be read or holds no page of a store.
std::uint64_t scanDataFile(const std::filesystem::path& directory, const PageScanVisitor& visitor);

// True when a sound leaf page of the data file in `directory` holds a row whose check holds, plain
// or marked for an entity `knownMark` knows: something a recovery can bring back. A store cut just
// after its headers holds none, nor does a file that holds no page of a store. Reads up to the
// first such page; never writes.
bool holdsRows(const std::filesystem::path& directory, const std::function<bool(std::uint32_t)>& knownMark);

// A data file that may be damaged, opened once for reading: its headers, its page size and, with
// both headers lost, the header made again from its pages are worked out once, on opening, and each
// reading shares them. Never writes. StorageError("store open failed") when the file cannot be
// read; each reading fails as its function above does.
class DamagedDataFile {
 public:
  explicit DamagedDataFile(const std::filesystem::path& directory);
  ~DamagedDataFile();
  DamagedDataFile(const DamagedDataFile&) = delete;
  DamagedDataFile& operator=(const DamagedDataFile&) = delete;

  // As salvageDataFile.
  SalvageCounts salvage(const SalvageVisitor& visitor) const;
  // As scanDataFile.
  std::uint64_t scan(const PageScanVisitor& visitor) const;
  // The number of the file's newest commit: its newest header's, or with both headers lost that of
  // the newest free list its pages hold (0 when there is none).
  std::uint64_t newestCommit() const;
  // False when both headers are lost and the walk starts from one made from the pages.
  bool headerRead() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv::objectstore::detail
