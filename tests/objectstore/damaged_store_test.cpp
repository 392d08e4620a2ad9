#include <fcntl.h>
#include <gtest/gtest.h>
#include <lmdb.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/objectstore/data_file/page_format.h"
#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/store_damage.h"
#include "platform/objectstore/store_recovery.h"
#include "tests/objectstore/test_entities.h"
#include "tests/support/damaged_row.h"
#include "tests/support/data_file_pages.h"
#include "tests/support/raw_lmdb.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::Condition;
using objectstore::FormatError;
using objectstore::StorageError;
using objectstore::Store;
using Bytes = std::vector<std::uint8_t>;

// A store of a few hundred notes, closed, ready to be damaged.
std::filesystem::path filledStore(int notes = 300) {
  const auto dir = makeTempDir("damaged");
  auto store = openTestStore(dir);
  std::vector<Note> all(static_cast<std::size_t>(notes));
  for (int i = 0; i < notes; ++i) all[static_cast<std::size_t>(i)].title = "note " + std::to_string(i + 1);
  store->box<Note>().putMany(all);
  return dir;
}

// Runs change in one write transaction straight on the store's LMDB file, behind the store's back,
// as damage or an older writer would.
void writeBehindTheStore(const std::filesystem::path& dir, const std::function<void(MDB_txn*)>& change) {
  writeStraightIntoLmdb(dir, change);
}

// The table of one entity's rows, keyed by id.
MDB_dbi rowTable(MDB_txn* txn, std::uint32_t entity) {
  MDB_dbi dbi = 0;
  EXPECT_EQ(mdb_dbi_open(txn, ("e" + std::to_string(entity)).c_str(), MDB_INTEGERKEY, &dbi), 0);
  return dbi;
}

// Rewrites the stored row of one note.
void rewriteRow(const std::filesystem::path& dir, std::int64_t id,
                const std::function<Bytes(Bytes)>& change) {
  writeBehindTheStore(dir, [&](MDB_txn* txn) {
    const MDB_dbi dbi = rowTable(txn, kNoteEntity);
    std::uint64_t key = static_cast<std::uint64_t>(id);
    MDB_val k{sizeof(key), &key}, v;
    ASSERT_EQ(mdb_get(txn, dbi, &k, &v), 0);
    Bytes bytes = change(
        Bytes(static_cast<std::uint8_t*>(v.mv_data), static_cast<std::uint8_t*>(v.mv_data) + v.mv_size));
    MDB_val data{bytes.size(), bytes.data()};
    ASSERT_EQ(mdb_put(txn, dbi, &k, &data, 0), 0);
  });
}

std::string openFailure(const std::filesystem::path& dir) {
  try {
    openTestStore(dir);
  } catch (const StorageError& e) {
    return std::string(e.what()) + ": " + e.detail();
  }
  return "opened";
}

TEST(DamagedStoreTest, AShortOrForeignDataFileFailsTheOpenWithItsCauseAndFolder) {
  const auto source = filledStore();
  const auto size = std::filesystem::file_size(source / "data.mdb");
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    const char* cause;
  };
  auto cutTo = [](std::uintmax_t bytes) {
    return [bytes](const std::filesystem::path& file) { std::filesystem::resize_file(file, bytes); };
  };
  const Case cases[] = {
      {"cut to 8 KiB", cutTo(8192), "cut short"},
      {"cut to half", cutTo(size / 2), "cut short"},
      {"cut to 90 %", cutTo(size * 9 / 10), "cut short"},
      {"cut inside the headers", cutTo(5000), "not a store"},
      {"garbage",
       [](const std::filesystem::path& file) {
         std::ofstream out(file, std::ios::binary | std::ios::trunc);
         for (int i = 0; i < 40000; ++i) out.put(static_cast<char>((i * 7919) % 251));
       },
       "not a store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = makeTempDir("copy");
    std::filesystem::copy_file(source / "data.mdb", dir / "data.mdb");
    c.damage(dir / "data.mdb");
    const auto before = std::filesystem::file_size(dir / "data.mdb");
    const std::string failure = openFailure(dir);
    EXPECT_NE(failure.find("store open failed"), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.cause), std::string::npos) << failure;
    EXPECT_NE(failure.find(dir.string()), std::string::npos) << failure;
    EXPECT_EQ(std::filesystem::file_size(dir / "data.mdb"), before) << "a damaged store is never rewritten";
  }
}

// The bytes of a file, whole.
std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Removes both copies of the stored model, as a lost page of the database "meta" would.
void loseTheModelKeys(const std::filesystem::path& dir) {
  writeBehindTheStore(dir, [](MDB_txn* txn) {
    MDB_dbi meta = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "meta", 0, &meta), 0);
    for (std::string key : {"model", "model.copy"}) {
      MDB_val k{key.size(), key.data()};
      ASSERT_EQ(mdb_del(txn, meta, &k, nullptr), 0);
    }
  });
}

// A file that does not open is offered to recover only where it holds rows to bring back. The store
// knows its own file by its tables of rows, not by its model alone: another program's LMDB file,
// even one keeping a "model", and one without entries are not the store's, and nothing in their
// folder is written, changed or added.
TEST(DamagedStoreTest, OnlyAFileHoldingRowsIsDamagedAndAnotherProgramsLmdbFileIsNotOpened) {
  const auto source = filledStore();
  const auto empty = makeTempDir("empty");
  openTestStore(empty);
  const auto size = std::filesystem::file_size(source / "data.mdb");
  auto copyOf = [](const std::filesystem::path& from) {
    return [from](const std::filesystem::path& dir) {
      std::filesystem::copy_file(from / "data.mdb", dir / "data.mdb");
    };
  };
  auto cutTo = [](const std::filesystem::path& from, std::uintmax_t bytes) {
    return [from, bytes](const std::filesystem::path& dir) {
      std::filesystem::copy_file(from / "data.mdb", dir / "data.mdb");
      std::filesystem::resize_file(dir / "data.mdb", bytes);
    };
  };
  using Kind = objectstore::StoreErrorKind;
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool damaged;  // offered to recover
    Kind kind;
    const char* cause;
  };
  const Case cases[] = {
      {"cut to its headers", cutTo(source, 8192), false, Kind::rowsLost, "cut short"},
      {"an empty store cut to its headers and a page", cutTo(empty, 12288), false, Kind::rowsLost,
       "cut short"},
      {"cut to half", cutTo(source, size / 2), true, Kind::storage, "cut short"},
      {"both headers lost",
       [&](const std::filesystem::path& dir) {
         copyOf(source)(dir);
         zeroPage(dir, 0);
         zeroPage(dir, 1);
       },
       true, Kind::storage, "both of its headers are unreadable"},
      {"ours without its model",
       [&](const std::filesystem::path& dir) {
         copyOf(source)(dir);
         loseTheModelKeys(dir);
       },
       true, Kind::storage, "damaged (its stored model is lost)"},
      {"another program's LMDB file", [](const std::filesystem::path& dir) { writeForeignLmdbFile(dir); },
       false, Kind::foreignFile, "not a store (it holds another program's data)"},
      {"another program's LMDB file keeping a model",
       [](const std::filesystem::path& dir) { writeOtherProgramsLmdbWithModel(dir); }, false,
       Kind::foreignFile, "not a store (it holds another program's data)"},
      {"another program's LMDB file without entries",
       [](const std::filesystem::path& dir) { writeOtherProgramsLmdb(dir, nullptr); }, false,
       Kind::foreignFile, "not a store (it holds nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = makeTempDir("copy");
    c.make(dir);
    const std::string bytes = bytesOf(dir / "data.mdb");
    const auto folder = folderAsItIs(dir);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        openTestStore(dir);
        ADD_FAILURE() << "opened";
      } catch (const StorageError& e) {
        EXPECT_EQ(objectstore::isDamagedStore(e), c.damaged) << e.detail();
        EXPECT_TRUE(objectstore::isUnopenableStoreFile(e)) << e.detail();
        EXPECT_EQ(e.kind(), c.kind) << e.detail();
        EXPECT_NE(e.detail().find(c.cause), std::string::npos) << e.detail();
      }
    }
    EXPECT_TRUE(bytesOf(dir / "data.mdb") == bytes) << "the file is never written into";
    EXPECT_TRUE(folderAsItIs(dir) == folder) << "nothing beside it is changed or added";
  }
}

// A store that lost its model keeps every row: a recovery brings all of them back.
TEST(DamagedStoreTest, AStoreThatLostItsModelIsRecoveredWhole) {
  const auto dir = filledStore();
  loseTheModelKeys(dir);
  const auto target = makeTempDir("model-lost-recovered") / "store";
  objectstore::recoverStore(testModel(), dir, target);
  auto store = openTestStore(target);
  EXPECT_EQ(store->box<Note>().count(), 300u);
}

// A new store is made whole before it is put in place: a first commit that fails leaves no data
// file for the next open to take for another program's, and a made store leaves nothing else beside.
TEST(DamagedStoreTest, ANewStoreIsPutInPlaceOnlyWhole) {
  const auto dir = makeTempDir("new");
  objectstore::StoreOptions tooSmall{.directory = dir, .maxSizeKb = 16};
  EXPECT_THROW(Store::open(testModel(), tooSmall), StorageError);
  EXPECT_FALSE(std::filesystem::exists(dir / "data.mdb"));
  Note first;
  first.title = "first";
  openTestStore(dir)->box<Note>().put(first);
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.insert(entry.path().filename());
  EXPECT_EQ(files, (std::set<std::string>{"data.mdb", "lock.mdb", "row-counts"}));
  EXPECT_EQ(openTestStore(dir)->box<Note>().count(), 1u);
}

// The scan for a row to bring back reads no further than the first page holding one.
TEST(DamagedStoreTest, AScanAskedToEndEndsAtThePageItIsAt) {
  const auto dir = filledStore(3000);
  const std::uint64_t pages = std::filesystem::file_size(dir / "data.mdb") / 4096;
  std::uint64_t entries = 0, scanned = 0;
  objectstore::detail::PageScanVisitor visitor;
  visitor.entry = [&](const objectstore::detail::ScannedEntry&) { ++entries; };
  visitor.progress = [&](std::uint64_t read, std::uint64_t) { scanned = read; };
  visitor.done = [&] { return entries > 0; };
  objectstore::detail::scanDataFile(dir, visitor);
  EXPECT_GT(entries, 0u);
  EXPECT_LT(scanned, pages / 2) << "of " << pages << " pages";
}

// LMDB 0.9 trusts its tree pages: a flipped bit in a page's number, bounds, node offsets or child
// links faults the process or reads another row. The open checks every reachable page first.
TEST(DamagedStoreTest, ADamagedTreePageFailsTheOpenAsADamagedFile) {
  const auto source = filledStore();
  constexpr std::size_t kPage = 4096;
  constexpr std::uint16_t kBranch = 0x01, kLeaf = 0x02;
  struct Case {
    const char* name;
    std::uint16_t kind;  // the first page of this kind after the headers is changed
    std::size_t offset;  // in the page
    std::uint8_t mask;   // xor-ed into that byte
  };
  const Case cases[] = {
      {"a leaf's page number", kLeaf, 0, 0x01},          {"a leaf's lower bound", kLeaf, 12, 0x02},
      {"a leaf's upper bound", kLeaf, 14, 0x10},         {"a leaf's first node offset", kLeaf, 16, 0x02},
      {"a branch's first child link", kBranch, 0, 0x04},  // offset 0: the first node
      {"a branch's page kind", kBranch, 10, 0x03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = makeTempDir("copy");
    std::filesystem::copy_file(source / "data.mdb", dir / "data.mdb");
    std::fstream file(dir / "data.mdb", std::ios::binary | std::ios::in | std::ios::out);
    std::vector<std::uint8_t> page(kPage);
    const auto readPage = [&](std::size_t pgno) {
      file.seekg(static_cast<std::streamoff>(pgno * kPage));
      return bool(file.read(reinterpret_cast<char*>(page.data()), kPage));
    };
    const auto at16 = [&](std::size_t offset) {
      std::uint16_t v;
      std::memcpy(&v, page.data() + offset, sizeof(v));
      return v;
    };
    // The notes' tree root is the first branch page (the file keeps stale copies of other pages);
    // its first child is a leaf in use.
    std::size_t pgno = 2;
    for (; readPage(pgno) && at16(10) != kBranch; ++pgno) {
    }
    ASSERT_TRUE(readPage(pgno)) << "no branch page";
    std::size_t at = c.offset;
    if (c.kind == kLeaf) {
      pgno = at16(at16(16)) | std::size_t{at16(at16(16) + 2)} << 16;
      ASSERT_TRUE(readPage(pgno));
      ASSERT_EQ(at16(10), kLeaf);
    } else if (c.offset == 0) {
      at = at16(16);  // the first node: its link
    }
    page[at] ^= c.mask;
    file.seekp(static_cast<std::streamoff>(pgno * kPage));
    file.write(reinterpret_cast<const char*>(page.data()), kPage);
    file.close();
    const std::string failure = openFailure(dir);
    EXPECT_NE(failure.find("the data file is damaged"), std::string::npos) << failure;
    EXPECT_NE(failure.find(dir.string()), std::string::npos) << failure;
  }
}

// LMDB keeps two header pages and writes them in turn; losing one costs at most the last commit.
TEST(DamagedStoreTest, OneUnreadableHeaderPageLeavesTheStoreUsable) {
  struct Case {
    bool newest;  // the header of the last commit
    std::size_t notesLeft;
  };
  for (const Case c : {Case{true, 20}, Case{false, 21}}) {
    SCOPED_TRACE(c.newest);
    const auto dir = filledStore(20);
    Note last;
    last.title = "last";
    openTestStore(dir)->box<Note>().put(last);
    {
      std::fstream file(dir / "data.mdb", std::ios::binary | std::ios::in | std::ios::out);
      objectstore::detail::datafile::File data;
      data.fd = ::open((dir / "data.mdb").c_str(), O_RDONLY | O_CLOEXEC);
      const int newest =
          objectstore::detail::datafile::readHeaders(data.fd, std::filesystem::file_size(dir / "data.mdb"))
              .newest();
      file.seekp((c.newest ? newest : 1 - newest) * 4096);
      const std::vector<char> zeros(4096, 0);
      file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    auto store = openTestStore(dir);
    EXPECT_EQ(store->box<Note>().getAll().size(), c.notesLeft);
    Note more;
    more.title = "after";
    store->box<Note>().put(more);
    store.reset();
    EXPECT_EQ(openTestStore(dir)->box<Note>().count(), c.notesLeft + 1);
  }
}

TEST(DamagedStoreTest, ARowWithOneFlippedByteIsAFormatErrorAndOlderRowsStillRead) {
  const auto dir = filledStore(10);
  rewriteRow(dir, 3, [](Bytes row) {
    row[row.size() / 2] ^= 0x10;
    return row;
  });
  // A row as written before rows carried a check: the table alone.
  rewriteRow(dir, 5, [](Bytes row) { return Bytes(row.begin(), row.end() - 4); });
  auto store = openTestStore(dir);
  auto& notes = store->box<Note>();
  EXPECT_THROW(notes.get(3), FormatError);
  EXPECT_THROW(notes.getAll(), FormatError);
  ASSERT_TRUE(notes.get(5).has_value());
  EXPECT_EQ(notes.get(5)->title, "note 5");
  EXPECT_EQ(notes.get(4)->title, "note 4");
}

// A store written before the store kept its own indexes opens with them built in the open, and a
// row that cannot be read stays out of them instead of failing the open.
TEST(DamagedStoreTest, AStoreWithoutTheIndexesOpensWithThemBuiltLeavingOutADamagedRow) {
  const auto dir = makeTempDir("unindexed");
  {
    auto model = testModel();
    model.indexes.clear();
    auto store = Store::open(std::move(model), {dir});
    std::vector<Note> all(8);
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i].title = i % 2 ? "Odd" : "even";
      all[i].count = static_cast<std::int64_t>(i);
    }
    store->box<Note>().putMany(all);
  }
  rewriteRow(dir, 3, [](Bytes row) {
    row[row.size() / 2] ^= 0x10;
    return row;
  });
  auto store = openTestStore(dir);
  auto& notes = store->box<Note>();
  auto ids = [&](Condition<Note> c) { return notes.query(std::move(c)).build().findIds(); };
  EXPECT_EQ(ids(NoteQuery::title().equals("odd")), (std::vector<std::int64_t>{2, 4, 6, 8}));
  EXPECT_EQ(ids(NoteQuery::title().equals("EVEN") & NoteQuery::count().equals(4)),
            (std::vector<std::int64_t>{5}));
  EXPECT_TRUE(ids(NoteQuery::title().equals("even") & NoteQuery::count().equals(2)).empty())
      << "the damaged row";
}

// The walk of the indexes finds entries that rows give but an index lost.
TEST(DamagedStoreTest, TheIndexWalkReportsAnEmptiedIndex) {
  const auto dir = filledStore(4);
  writeBehindTheStore(dir, [](MDB_txn* txn) {
    MDB_dbi dbi;
    // Note's index of title then count (properties 6 and 4).
    ASSERT_EQ(mdb_dbi_open(txn, "x1.6.4", 0, &dbi), 0);
    ASSERT_EQ(mdb_drop(txn, dbi, 0), 0);
  });
  const auto problems = openTestStore(dir)->indexDisagreements();
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems.front().find("x1.6.4: no entry for id 1"), std::string::npos) << problems.front();
}

// A list whose index or relation names a row that is gone is damage: it fails the read instead of
// reading as a shorter list. The store itself drops a removed row from both.
TEST(DamagedStoreTest, AListNamingARowThatIsGoneIsAFormatError) {
  const auto dir = makeTempDir("lists");
  {
    auto store = openTestStore(dir);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      Owner ann;
      ann.name = "Ann";
      Club club;
      club.name = "Club";
      for (const char* name : {"Rex", "Bob"}) {
        Pet pet;
        pet.name = name;
        ann.pets.add(pet);
      }
      store->box<Owner>().put(ann);
      store->box<Club>().put(club);
      auto rex = *store->box<Pet>().get(1);
      rex.clubs.add(*store->box<Club>().get(1));
      store->box<Pet>().put(rex);
    });
    auto& pets = store->box<Pet>();
    ASSERT_EQ(store->box<Owner>().get(1)->pets.size(), 2u);
    ASSERT_EQ(pets.get(1)->clubs.size(), 1u);
    EXPECT_TRUE(pets.get(2)->clubs.empty());
  }
  // Bob (an owner's backlink list) and the club (a standalone relation) lose their rows only.
  writeBehindTheStore(dir, [](MDB_txn* txn) {
    for (const std::uint32_t entity : {kPetEntity, kClubEntity}) {
      std::uint64_t key = entity == kPetEntity ? 2 : 1;
      MDB_val k{sizeof(key), &key};
      ASSERT_EQ(mdb_del(txn, rowTable(txn, entity), &k, nullptr), 0);
    }
  });
  auto store = openTestStore(dir);
  auto owner = store->box<Owner>().get(1);
  auto rex = store->box<Pet>().get(1);
  ASSERT_TRUE(owner && rex);
  EXPECT_THROW(owner->pets.size(), FormatError);
  EXPECT_THROW(rex->clubs.size(), FormatError);
}

// A row that fails its check is still removed when asked, and takes every entry that names it
// along: its entity's own indexes, its owner's list of it and its relations, which then read whole.
TEST(DamagedStoreTest, ARowThatFailsItsCheckIsRemovedWithEveryListNamingIt) {
  auto store = openTestStore(makeTempDir("remove-damaged"));
  auto& notes = store->box<Note>();
  auto& pets = store->box<Pet>();
  store->runInTransaction(objectstore::TxMode::write, [&] {
    std::vector<Note> all(5);
    for (std::size_t i = 0; i < all.size(); ++i) all[i].title = "note " + std::to_string(i + 1);
    notes.putMany(all);
    Owner ann;
    ann.name = "Ann";
    for (const char* name : {"Rex", "Bob"}) {
      Pet pet;
      pet.name = name;
      ann.pets.add(pet);
    }
    store->box<Owner>().put(ann);
    Club club;
    club.name = "Club";
    store->box<Club>().put(club);
    for (std::int64_t id : {1, 2}) {
      auto pet = *pets.get(id);
      pet.clubs.add(*store->box<Club>().get(1));
      pets.put(pet);
    }
  });
  damageStoredRow(*store, notes.entityId(), 3);
  damageStoredRow(*store, pets.entityId(), 1);
  ASSERT_THROW(notes.get(3), FormatError);
  ASSERT_THROW(pets.get(1), FormatError);

  EXPECT_TRUE(notes.remove(3));
  EXPECT_TRUE(pets.remove(1));
  EXPECT_EQ(notes.count(), 4u);
  EXPECT_TRUE(notes.query(NoteQuery::title().equals("note 3")).build().findIds().empty());
  EXPECT_EQ(notes.query(NoteQuery::title().equals("note 4")).build().findIds(), std::vector<std::int64_t>{4});
  EXPECT_EQ(store->box<Owner>().get(1)->pets.size(), 1u);
  EXPECT_EQ(store->box<Club>().get(1)->members.size(), 1u);
  EXPECT_EQ(store->indexDisagreements(), std::vector<std::string>{});
}

// Two owners with their pets (Ann: Rex and Bob; Cid: Dot), put in the running write transaction.
void putAnnAndCidWithTheirPets(objectstore::Store& store) {
  Owner ann, cid;
  ann.name = "Ann";
  cid.name = "Cid";
  for (const char* name : {"Rex", "Bob"}) {
    Pet pet;
    pet.name = name;
    ann.pets.add(pet);
  }
  Pet dot;
  dot.name = "Dot";
  cid.pets.add(dot);
  store.box<Owner>().put(ann);
  store.box<Owner>().put(cid);
}

// An id in a list is not under the list's owner's check; a flip that keeps the list in order names
// another row. Each case rewrites one listed id behind the store's back and reads through the list.
TEST(DamagedStoreTest, AFlippedIdInAListIsNeverReadAsAnotherRow) {
  auto fill = [](const std::filesystem::path& dir) {
    auto store = openTestStore(dir);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (const char* name : {"a", "b", "c"}) {
        Note note;
        note.title = name;
        store->box<Note>().put(note);
      }
      putAnnAndCidWithTheirPets(*store);
      Club one, two;
      one.name = "One";
      two.name = "Two";
      store->box<Club>().put(one);
      store->box<Club>().put(two);
      auto rex = *store->box<Pet>().get(1);
      rex.clubs.add(*store->box<Club>().get(1));
      store->box<Pet>().put(rex);
    });
  };
  // Replaces `from` by `to` in the list of `key` in the named database.
  auto relist = [](const std::filesystem::path& dir, std::string name, unsigned flags, std::string key,
                   std::uint64_t from, std::uint64_t to) {
    writeBehindTheStore(dir, [&](MDB_txn* txn) {
      MDB_dbi dbi = 0;
      ASSERT_EQ(mdb_dbi_open(txn, name.c_str(), flags, &dbi), 0);
      MDB_val k{key.size(), key.data()}, v{sizeof(from), &from};
      ASSERT_EQ(mdb_del(txn, dbi, &k, &v), 0);
      MDB_val w{sizeof(to), &to};
      ASSERT_EQ(mdb_put(txn, dbi, &k, &w, 0), 0);
    });
  };
  auto idKey = [](std::uint64_t id) { return std::string(reinterpret_cast<const char*>(&id), sizeof(id)); };
  const unsigned idList = MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP;

  {
    SCOPED_TRACE("an owner's list names another owner's pet: the pets' own links tell the list");
    const auto dir = makeTempDir("flipped-backlink");
    fill(dir);
    relist(dir, "i3.4", idList, idKey(1), 2, 3);
    auto store = openTestStore(dir);
    auto ann = store->box<Owner>().get(1);
    ASSERT_TRUE(ann);
    std::vector<std::string> pets;
    for (auto& pet : ann->pets) pets.push_back(pet.name);
    EXPECT_EQ(pets, (std::vector<std::string>{"Rex", "Bob"}));
  }
  {
    SCOPED_TRACE("one side of a relation names a club the other side does not: damage");
    const auto dir = makeTempDir("flipped-relation");
    fill(dir);
    relist(dir, "r1", idList, idKey(1), 1, 2);
    auto store = openTestStore(dir);
    auto rex = store->box<Pet>().get(1);
    ASSERT_TRUE(rex);
    EXPECT_THROW(rex->clubs.size(), FormatError);
    EXPECT_THROW(store->box<Club>().get(1)->members.size(), FormatError);
  }
  {
    SCOPED_TRACE("an index names another note under a title: the query reads the rows");
    const auto dir = makeTempDir("flipped-index");
    fill(dir);
    std::string key;
    key.append("a").push_back('\0');
    const std::uint64_t count = std::uint64_t{1} << 63;  // 0 with the sign bit flipped, big-endian
    for (int shift = 56; shift >= 0; shift -= 8) key.push_back(static_cast<char>((count >> shift) & 0xff));
    relist(dir, "x1.6.4", MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP, key, 1, 2);
    auto store = openTestStore(dir);
    const auto found = store->box<Note>().query(NoteQuery::title().equals("a")).build().find();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().id, 1);
  }
}

// What a recovery gives back: every row of a sound page, equal; no row that differs; lists that
// name a lost row keep it, so that their owner reads as damaged; no new row takes a lost one's id.
TEST(DamagedStoreTest, ARecoveryBringsBackEverySoundRowAndNothingWrong) {
  const auto source = filledStore(3000);
  std::map<std::int64_t, std::string> original;
  std::map<std::uint64_t, std::vector<std::int64_t>> notesOnPage;
  {
    auto store = openTestStore(source);
    for (const Note& note : store->box<Note>().getAll()) original[note.id] = note.title;
  }
  objectstore::detail::SalvageVisitor where;
  where.wanted = [](const std::string& name) { return name == "e1"; };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) {
    std::int64_t id = 0;
    std::memcpy(&id, row.key.data(), sizeof(id));
    notesOnPage[row.valueOffset / 4096].push_back(id);
  };
  objectstore::detail::salvageDataFile(source, where);
  ASSERT_GT(notesOnPage.size(), 3u);
  const std::uint64_t middlePage =
      std::next(notesOnPage.begin(), static_cast<long>(notesOnPage.size() / 2))->first;
  const auto size = std::filesystem::file_size(source / "data.mdb");

  struct Case {
    const char* name;
    std::function<void(std::fstream&)> damage;
    std::vector<std::int64_t> lost;  // exactly these are lost; empty: any, as long as none is wrong
  };
  const std::vector<Case> cases = {
      {"a zeroed page of rows",
       [&](std::fstream& file) {
         const std::vector<char> zeros(4096, 0);
         file.seekp(static_cast<std::streamoff>(middlePage * 4096));
         file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
       },
       notesOnPage[middlePage]},
      {"a flipped bit in a row",
       [&](std::fstream& file) {
         std::uint64_t offset = 0;
         objectstore::detail::SalvageVisitor find;
         find.wanted = [](const std::string& name) { return name == "e1"; };
         find.entry = [&](const objectstore::detail::SalvagedEntry& row) {
           std::int64_t id = 0;
           std::memcpy(&id, row.key.data(), sizeof(id));
           if (id == 1234) offset = row.valueOffset + 20;
         };
         objectstore::detail::salvageDataFile(source, find);
         char byte = 0;
         file.seekg(static_cast<std::streamoff>(offset));
         file.read(&byte, 1);
         byte = static_cast<char>(byte ^ 0x10);
         file.seekp(static_cast<std::streamoff>(offset));
         file.write(&byte, 1);
       },
       {1234}},
      {"the last fifth cut off", [&](std::fstream&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto copy = makeTempDir("recover-from");
    std::filesystem::copy_file(source / "data.mdb", copy / "data.mdb");
    if (std::string(c.name) == "the last fifth cut off") {
      std::filesystem::resize_file(copy / "data.mdb", size / 5 * 4);
    } else {
      std::fstream file(copy / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
      c.damage(file);
    }
    const auto target = makeTempDir("recovered") / "store";
    if (c.lost.empty()) {
      // A cut that takes the table of the file's trees leaves nothing to attribute a page to: the
      // recovery says so instead of giving back an empty store.
      try {
        objectstore::recoverStore(testModel(), copy, target);
      } catch (const StorageError& e) {
        EXPECT_NE(e.detail().find("the file's table of its trees is lost"), std::string::npos) << e.detail();
        EXPECT_FALSE(std::filesystem::exists(target / "data.mdb"));
        continue;
      }
    } else {
      objectstore::recoverStore(testModel(), copy, target);
    }
    auto store = openTestStore(target);
    std::vector<std::int64_t> missing;
    std::int64_t highest = 0;
    for (const auto& [id, title] : original) {
      highest = std::max(highest, id);
      const auto note = store->box<Note>().get(id);
      if (!note) {
        missing.push_back(id);
      } else {
        EXPECT_EQ(note->title, title) << "note " << id;
      }
    }
    if (!c.lost.empty()) {
      EXPECT_EQ(missing, c.lost);
    }
    EXPECT_LT(missing.size(), original.size());
    Note added;
    added.title = "new";
    EXPECT_GT(store->box<Note>().put(added), highest);
  }
}

TEST(DamagedStoreTest, ARecoveryKeepsAListNamingALostRowSoItsOwnerReadsAsDamaged) {
  const auto dir = makeTempDir("lost-row");
  {
    auto store = openTestStore(dir);
    store->runInTransaction(objectstore::TxMode::write, [&] { putAnnAndCidWithTheirPets(*store); });
  }
  writeBehindTheStore(dir, [](MDB_txn* txn) {
    std::uint64_t bob = 2;
    MDB_val k{sizeof(bob), &bob};
    ASSERT_EQ(mdb_del(txn, rowTable(txn, kPetEntity), &k, nullptr), 0);
  });
  const auto target = makeTempDir("lost-row-recovered") / "store";
  const auto report = objectstore::recoverStore(testModel(), dir, target);
  EXPECT_EQ(report.lostRows.at("Pet"), (std::set<std::int64_t>{2}));
  auto store = openTestStore(target);
  EXPECT_THROW(store->box<Owner>().get(1)->pets.size(), FormatError);
  EXPECT_EQ(store->box<Owner>().get(2)->pets.size(), 1u);
  store->runInTransaction(objectstore::TxMode::write, [&] {
    Pet eve;
    eve.name = "Eve";
    EXPECT_GT(store->box<Pet>().put(eve), 3);
  });
}

TEST(DamagedStoreTest, AStoreWhoseTwoHeadersAreLostIsDamagedNotForeign) {
  const auto dir = filledStore();
  {
    std::fstream file(dir / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
    const std::vector<char> zeros(2 * 4096, 0);
    file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  const std::string failure = openFailure(dir);
  EXPECT_NE(failure.find("the data file is damaged (both of its headers are unreadable)"), std::string::npos)
      << failure;
}

// The store in `target` holds every note of `original` as it was, and no other.
void expectEveryNote(const std::filesystem::path& target,
                     const std::map<std::int64_t, std::string>& original) {
  auto store = openTestStore(target);
  EXPECT_EQ(store->box<Note>().count(), original.size());
  for (const auto& [id, title] : original) {
    const auto note = store->box<Note>().get(id);
    ASSERT_TRUE(note) << "note " << id;
    EXPECT_EQ(note->title, title) << "note " << id;
  }
}

// Rows too large for a page lie in overflow runs, whose pages after the first carry neither a number
// nor a kind: a store whose first pages are mostly such runs is judged a store of 4096-byte pages by
// the run each first page names, so that with both headers lost it is damaged, not foreign, and
// recovered whole.
TEST(DamagedStoreTest, AStoreOfLargeRowsWhoseTwoHeadersAreLostIsJudgedByItsOverflowRuns) {
  for (const std::size_t titleBytes : {9'000, 13'000, 30'000}) {
    SCOPED_TRACE(std::to_string(titleBytes) + "-byte titles");
    const auto dir = makeTempDir("large-rows");
    std::map<std::int64_t, std::string> original;
    {
      auto store = openTestStore(dir);
      std::vector<Note> all(60);
      for (std::size_t i = 0; i < all.size(); ++i)
        all[i].title = std::to_string(i + 1) + std::string(titleBytes, static_cast<char>('a' + i % 26));
      store->box<Note>().putMany(all);
      for (const Note& note : store->box<Note>().getAll()) original[note.id] = note.title;
    }
    zeroPage(dir, 0);
    zeroPage(dir, 1);
    objectstore::detail::datafile::File file;
    file.fd = ::open((dir / "data.mdb").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file.fd, 0);
    const auto size = std::filesystem::file_size(dir / "data.mdb");
    std::uint64_t numbered = 0;
    for (std::uint64_t pgno = 2; pgno < 66; ++pgno) {
      objectstore::detail::datafile::PageHeader head{};
      ASSERT_TRUE(objectstore::detail::datafile::readAt(file.fd, &head, sizeof(head), pgno * 4096));
      numbered += head.pgno == pgno ? 1 : 0;
    }
    EXPECT_LT(numbered, 32u) << "most of the first pages lie inside overflow runs";

    EXPECT_EQ(objectstore::detail::datafile::pageSizeOfPages(file.fd, size), 4096u);
    const std::string failure = openFailure(dir);
    EXPECT_NE(failure.find("the data file is damaged (both of its headers are unreadable)"),
              std::string::npos)
        << failure;
    const auto target = makeTempDir("large-rows-recovered") / "store";
    objectstore::recoverStore(testModel(), dir, target);
    expectEveryNote(target, original);
  }
}

// The root page and depth of a named tree, read from the file's table of its trees.
std::pair<std::uint64_t, std::uint16_t> treeRoot(const std::filesystem::path& dir, const std::string& name) {
  std::pair<std::uint64_t, std::uint16_t> root{0, 0};
  writeBehindTheStore(dir, [&](MDB_txn* txn) {
    MDB_dbi main = 0;
    ASSERT_EQ(mdb_dbi_open(txn, nullptr, 0, &main), 0);
    MDB_val k{name.size(), const_cast<char*>(name.data())}, v;
    ASSERT_EQ(mdb_get(txn, main, &k, &v), 0);
    ASSERT_EQ(v.mv_size, 48u);
    std::memcpy(&root.second, static_cast<const char*>(v.mv_data) + 6, sizeof(root.second));
    std::memcpy(&root.first, static_cast<const char*>(v.mv_data) + 40, sizeof(root.first));
  });
  return root;
}

// The page of the first child of a branch page.
std::uint64_t firstChild(const std::filesystem::path& dir, std::uint64_t branch) {
  std::ifstream file(dir / "data.mdb", std::ios::binary);
  std::vector<char> page(4096);
  file.seekg(static_cast<std::streamoff>(branch * 4096));
  file.read(page.data(), static_cast<std::streamsize>(page.size()));
  std::uint16_t node = 0, low = 0, high = 0;
  std::memcpy(&node, page.data() + 16, sizeof(node));
  std::memcpy(&low, page.data() + node, sizeof(low));
  std::memcpy(&high, page.data() + node + 2, sizeof(high));
  return std::uint64_t{low} | std::uint64_t{high} << 16;
}

// The page of each note's row, as the trees reach it.
std::map<std::int64_t, std::uint64_t> pageOfEachNote(const std::filesystem::path& dir) {
  std::map<std::int64_t, std::uint64_t> pageOf;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [](const std::string& name) { return name == "e1"; };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) {
    std::int64_t id = 0;
    std::memcpy(&id, row.key.data(), sizeof(id));
    pageOf[id] = row.valueOffset / 4096;
  };
  objectstore::detail::salvageDataFile(dir, where);
  return pageOf;
}

TEST(DamagedStoreTest, ARecoveryReadsThePagesTheTreesNoLongerReach) {
  // Long titles make a tree of three levels, so that a branch below the root can be lost; note 7 is
  // rewritten after the rest, so that free pages hold an older copy of it.
  const auto source = makeTempDir("salvage");
  std::map<std::int64_t, std::string> original;
  {
    auto store = openTestStore(source);
    std::vector<Note> all(5000);
    for (std::size_t i = 0; i < all.size(); ++i) all[i].title = std::string(180, 'a') + std::to_string(i + 1);
    store->box<Note>().putMany(all);
    for (int round = 0; round < 3; ++round) {
      Note seventh = *store->box<Note>().get(7);
      seventh.title = "rewritten " + std::to_string(round);
      store->box<Note>().put(seventh);
    }
    for (const Note& note : store->box<Note>().getAll()) original[note.id] = note.title;
  }
  const auto [root, depth] = treeRoot(source, "e1");
  ASSERT_GE(depth, 3);
  const std::map<std::int64_t, std::uint64_t> pageOf = pageOfEachNote(source);
  const auto pages = std::filesystem::file_size(source / "data.mdb") / 4096;
  const std::uint64_t kept = pages * 9 / 10;

  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    std::function<bool(std::int64_t)> lost;  // the notes that may not come back; every other one must
    bool offTheTrees = true;                 // some rows come back only by reading the pages
  };
  const std::vector<Case> cases = {
      {"cut to 90 %", [&](const auto& dir) { std::filesystem::resize_file(dir / "data.mdb", kept * 4096); },
       [&](std::int64_t id) { return pageOf.at(id) >= kept; }, false},
      // The newest table of trees is found among the pages: note 7 comes back as last written, not
      // as one of its older copies.
      {"both headers zeroed",
       [&](const auto& dir) {
         zeroPage(dir, 0);
         zeroPage(dir, 1);
       },
       [](std::int64_t) { return false; }, false},
      // With a page of the trees lost too, no table proves itself: the pages alone tell, and an
      // older copy of note 7 cannot be told from the newest, so it stays out.
      {"both headers and the tree's root zeroed",
       [&](const auto& dir) {
         zeroPage(dir, 0);
         zeroPage(dir, 1);
         zeroPage(dir, root);
       },
       [](std::int64_t id) { return id == 7; }},
      {"the tree's root lost", [&](const auto& dir) { zeroPage(dir, root); },
       [](std::int64_t) { return false; }},
      {"a branch below the root lost", [&](const auto& dir) { zeroPage(dir, firstChild(dir, root)); },
       [](std::int64_t) { return false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto copy = makeTempDir("salvage-from");
    std::filesystem::copy_file(source / "data.mdb", copy / "data.mdb");
    c.damage(copy);
    const auto target = makeTempDir("salvaged") / "store";
    const auto report = objectstore::recoverStore(testModel(), copy, target);
    if (c.offTheTrees) {
      EXPECT_GT(report.rowsFromPages, 0u);
    }
    auto store = openTestStore(target);
    std::size_t missing = 0;
    for (const auto& [id, title] : original) {
      const auto note = store->box<Note>().get(id);
      if (!note) {
        ++missing;
        EXPECT_TRUE(c.lost(id)) << "note " << id << " not recovered";
      } else {
        EXPECT_EQ(note->title, title) << "note " << id;
      }
    }
    EXPECT_LT(missing, original.size() / 5);
  }
}

// Empties the record of tree `name` in the table of trees on page `pgno` (a leaf), as an older table
// of trees or a piece of one names a tree as empty or not at all.
void emptyTreeRecord(const std::filesystem::path& dir, std::uint64_t pgno, const std::string& name) {
  namespace datafile = objectstore::detail::datafile;
  std::fstream file(dir / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
  std::vector<std::uint8_t> page(4096);
  file.seekg(static_cast<std::streamoff>(pgno * 4096));
  file.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
  const datafile::PageView view(pgno, page.data(), page.size());
  datafile::NodeSpans spans;
  const std::size_t keys = view.checkAlone(false, spans, [](const datafile::PageNode&) {});
  bool emptied = false;
  for (std::size_t i = 0; i < keys; ++i) {
    const datafile::PageNode node = view.node(i);
    if (std::string(reinterpret_cast<const char*>(node.key), node.keySize) != name) continue;
    datafile::DbRecord record = node.record();
    record.depth = 0;
    record.branchPages = record.leafPages = record.overflowPages = record.entries = 0;
    record.root = datafile::kNoPage;
    std::memcpy(page.data() + (node.data - page.data()), &record, sizeof(record));
    emptied = true;
  }
  ASSERT_TRUE(emptied) << name << " is not on page " << pgno;
  file.seekp(static_cast<std::streamoff>(pgno * 4096));
  file.write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
}

// With both headers lost, the table of trees found among the pages is walked; a walk that reaches
// none of the rows' pages and finds no damage on its way proves nothing about the pages it did not
// reach: they are read, and every note comes back.
TEST(DamagedStoreTest, ARecoveryFromATableFoundAmongThePagesReadsThePagesItsWalkDidNotReach) {
  const auto dir = filledStore();
  std::map<std::int64_t, std::string> original;
  {
    auto store = openTestStore(dir);
    for (const Note& note : store->box<Note>().getAll()) original[note.id] = note.title;
  }
  emptyTreeRecord(dir, tableOfTreesPage(dir), "e" + std::to_string(kNoteEntity));
  zeroPage(dir, 0);
  zeroPage(dir, 1);
  const auto target = makeTempDir("walk-proves-nothing") / "store";
  const auto report = objectstore::recoverStore(testModel(), dir, target);
  EXPECT_EQ(report.rowsFromPages, original.size());
  expectEveryNote(target, original);
}

// Each note rewritten in commits of its own, so that free pages hold older copies of rows. Only a
// walk from a table found among the pages with no newest free list left (cut away with the newest
// pages) may bring a row back as an earlier commit wrote it, and the report says so then alone.
TEST(DamagedStoreTest, ARecoverySaysWhenARowMayBeBackAsAnEarlierCommitWroteIt) {
  const auto source = filledStore(40);
  {
    auto store = openTestStore(source);
    for (int round = 0; round < 4; ++round) {
      for (std::int64_t id = 1; id <= 40; ++id) {
        Note note = *store->box<Note>().get(id);
        note.title = std::string(300, 'r') + std::to_string(round);
        store->box<Note>().put(note);
      }
    }
  }
  const auto pages = std::filesystem::file_size(source / "data.mdb") / 4096;
  auto zeroHeaders = [](const std::filesystem::path& dir) {
    zeroPage(dir, 0);
    zeroPage(dir, 1);
  };
  auto cutTo = [pages](int percent) {
    return [pages, percent](const std::filesystem::path& dir) {
      std::filesystem::resize_file(dir / "data.mdb",
                                   pages * static_cast<std::uint64_t>(percent) / 100 * 4096);
    };
  };
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    bool mayBeOlder;
  };
  const std::vector<Case> cases = {
      {"cut to 60 %", cutTo(60), false},
      {"both headers zeroed", zeroHeaders, false},
      {"both headers zeroed and cut to 60 %",
       [&](const auto& dir) {
         zeroHeaders(dir);
         cutTo(60)(dir);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto copy = makeTempDir("earlier-commit");
    std::filesystem::copy_file(source / "data.mdb", copy / "data.mdb");
    c.damage(copy);
    {
      const objectstore::detail::DamagedDataFile file(copy);
      ASSERT_EQ(!file.headerRead() && file.newestCommit() == 0, c.mayBeOlder) << "the damage the case is of";
    }
    const auto report =
        objectstore::recoverStore(testModel(), copy, makeTempDir("earlier-recovered") / "store");
    EXPECT_EQ(report.olderRowsMayBeBack, c.mayBeOlder);
  }
}

// Every note saved twice, as a store whose games are saved at each quit and finish: free pages hold
// an older copy of each. With both headers lost and a page more, the trees the newest table of trees
// still reaches are walked, and the pages are read only where they no longer reach: a note of a lost
// page is lost, never read back in an older copy from a page the newest free list names.
TEST(DamagedStoreTest, ARecoveryNeverTakesTheOlderCopyOfARowSavedTwice) {
  const auto source = makeTempDir("saved-twice");
  std::map<std::int64_t, std::string> newest;
  {
    auto store = openTestStore(source);
    std::vector<Note> all(2000);
    for (std::size_t i = 0; i < all.size(); ++i) all[i].title = std::string(180, 'a') + std::to_string(i + 1);
    store->box<Note>().putMany(all);
    for (Note& note : all) note.title = "saved again " + std::to_string(note.id) + std::string(180, 'b');
    store->box<Note>().putMany(all);
    for (const Note& note : store->box<Note>().getAll()) newest[note.id] = note.title;
  }
  const std::map<std::int64_t, std::uint64_t> pageOf = pageOfEachNote(source);
  std::set<std::uint64_t> pagesOfRows;
  for (const auto& [id, page] : pageOf) pagesOfRows.insert(page);
  const auto [root, depth] = treeRoot(source, "e1");
  ASSERT_GE(depth, 2);
  // Leaves of rows and, as the last, the tree's root: lost with the headers, one at a time.
  std::vector<std::uint64_t> lost;
  for (const std::uint64_t page : pagesOfRows)
    if (lost.size() < 3 && page % 3 == 0) lost.push_back(page);
  lost.push_back(root);
  for (const std::uint64_t page : lost) {
    SCOPED_TRACE("both headers and page " + std::to_string(page) + " zeroed");
    const auto copy = makeTempDir("saved-twice-from");
    std::filesystem::copy_file(source / "data.mdb", copy / "data.mdb");
    zeroPage(copy, 0);
    zeroPage(copy, 1);
    zeroPage(copy, page);
    const auto target = makeTempDir("saved-twice-recovered") / "store";
    const auto report = objectstore::recoverStore(testModel(), copy, target);
    auto store = openTestStore(target);
    for (const auto& [id, title] : newest) {
      const auto note = store->box<Note>().get(id);
      if (!note) {
        EXPECT_TRUE(page == root || pageOf.at(id) == page) << "note " << id << " not recovered";
      } else {
        EXPECT_EQ(note->title, title) << "note " << id;
      }
    }
    EXPECT_EQ(report.rowsHeld, (std::map<std::string, std::uint64_t>{
                                   {"Club", 0}, {"Note", newest.size()}, {"Owner", 0}, {"Pet", 0}}));
  }
}

// A row too large for its page lies in an overflow run, and saving it again moves it to a new run.
// With that run and the free list naming the old run lost, the old copy still reads whole on the
// pages, but the trees name the row's newest value elsewhere: the row stays out.
TEST(DamagedStoreTest, ARecoveryNeverTakesAnOlderCopyOfARowWhoseNewestValueIsLost) {
  const auto dir = makeTempDir("large-saved-twice");
  const std::string older(9000, 'o'), newest(9000, 'n');
  std::map<std::int64_t, std::string> small;
  std::int64_t large = 0;
  {
    auto store = openTestStore(dir);
    std::vector<Note> all(40);
    for (std::size_t i = 0; i < all.size(); ++i) all[i].title = "note " + std::to_string(i + 1);
    store->box<Note>().putMany(all);
    for (const Note& note : store->box<Note>().getAll()) small[note.id] = note.title;
    Note note;
    note.title = older;
    large = store->box<Note>().put(note);
    note.id = large;
    note.title = newest;
    store->box<Note>().put(note);
  }
  std::string bytes;
  {
    std::ifstream file(dir / "data.mdb", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), {});
  }
  const auto newestAt = bytes.find(newest.substr(0, 64));
  ASSERT_NE(newestAt, std::string::npos);
  ASSERT_NE(bytes.find(older.substr(0, 64)), std::string::npos) << "the older copy is still on its pages";
  std::uint64_t freeListRoot = 0;
  {
    const int fd = ::open((dir / "data.mdb").c_str(), O_RDONLY | O_CLOEXEC);
    const auto headers = objectstore::detail::datafile::readHeaders(fd, bytes.size());
    ::close(fd);
    ASSERT_TRUE(headers.metas[0] && headers.metas[1]);
    const auto& header = *headers.metas[headers.newest()];
    ASSERT_EQ(header.dbs[0].depth, 1);
    freeListRoot = header.dbs[0].root;
  }
  zeroPage(dir, newestAt / 4096);
  zeroPage(dir, freeListRoot);

  const auto target = makeTempDir("large-saved-twice-recovered") / "store";
  objectstore::recoverStore(testModel(), dir, target);
  auto store = openTestStore(target);
  const auto note = store->box<Note>().get(large);
  EXPECT_FALSE(note && note->title == older) << "the older copy was taken for the row";
  EXPECT_FALSE(note) << "the row's newest value is lost";
  for (const auto& [id, title] : small) {
    const auto kept = store->box<Note>().get(id);
    ASSERT_TRUE(kept) << "note " << id;
    EXPECT_EQ(kept->title, title) << "note " << id;
  }
}

TEST(DamagedStoreTest, ARowOfTheOlderLayoutStillReadsAndOneMarkedForAnotherEntityDoesNot) {
  const auto dir = filledStore(10);
  // Today's rows carry their entity in the check; rows written before it carry the plain CRC of key
  // and table.
  rewriteRow(dir, 3, [](Bytes row) {
    const Bytes table(row.begin(), row.end() - 4);
    std::uint8_t key[8];
    const std::int64_t id = 3;
    std::memcpy(key, &id, sizeof(id));
    const std::uint32_t plain = objectstore::crc32c(table, objectstore::crc32c(key));
    std::memcpy(row.data() + table.size(), &plain, sizeof(plain));
    return row;
  });
  rewriteRow(dir, 4, [](Bytes row) {
    std::uint32_t check = 0;
    std::memcpy(&check, row.data() + row.size() - 4, sizeof(check));
    check ^= objectstore::entityMark(kNoteEntity) ^ objectstore::entityMark(kPetEntity);
    std::memcpy(row.data() + row.size() - 4, &check, sizeof(check));
    return row;
  });
  auto store = openTestStore(dir);
  EXPECT_EQ(store->box<Note>().get(3)->title, "note 3");
  EXPECT_THROW(store->box<Note>().get(4), FormatError);
}

// The stored model's text as a store writes it: the model, then its check line.
std::string checkedModelText(const std::string& text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return text + "C " + std::to_string(objectstore::crc32c(bytes)) + "\n";
}

TEST(DamagedStoreTest, AStoredModelIsCheckedLikeARowAndOnlyASoundForeignOneIsAModelFailure) {
  auto metaValue = [](MDB_txn* txn, const char* key) {
    MDB_dbi meta = 0;
    EXPECT_EQ(mdb_dbi_open(txn, "meta", 0, &meta), 0);
    MDB_val k{std::strlen(key), const_cast<char*>(key)}, v;
    if (mdb_get(txn, meta, &k, &v) != 0) return std::string();
    return std::string(static_cast<const char*>(v.mv_data), v.mv_size);
  };
  auto setMeta = [](MDB_txn* txn, const char* key, const std::optional<std::string>& value) {
    MDB_dbi meta = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "meta", 0, &meta), 0);
    MDB_val k{std::strlen(key), const_cast<char*>(key)};
    if (!value) {
      ASSERT_EQ(mdb_del(txn, meta, &k, nullptr), 0);
      return;
    }
    MDB_val v{value->size(), const_cast<char*>(value->data())};
    ASSERT_EQ(mdb_put(txn, meta, &k, &v, 0), 0);
  };
  auto flipDigit = [](std::string text) {
    const std::size_t at = text.find_first_of("123456789", 2);
    text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
    return text;
  };
  struct Case {
    const char* name;
    std::function<void(MDB_txn*, const std::string& model)> change;  // `model`: the text without its check
    const char* failure;                                             // empty: the store opens
  };
  const std::vector<Case> cases = {
      {"a digit of the model flipped",
       [&](MDB_txn* txn, const std::string& model) {
         setMeta(txn, "model", flipDigit(checkedModelText(model)));
       },
       "the data file is damaged (its stored model fails its check)"},
      {"a digit of its copy flipped",
       [&](MDB_txn* txn, const std::string& model) {
         setMeta(txn, "model.copy", flipDigit(checkedModelText(model)));
       },
       "the data file is damaged (its stored model copy fails its check)"},
      {"two sound copies that disagree",
       [&](MDB_txn* txn, const std::string& model) {
         setMeta(txn, "model.copy",
                 checkedModelText(model.substr(0, model.rfind('\n', model.size() - 2) + 1)));
       },
       "the data file is damaged (its stored model and its copy disagree)"},
      {"its copy lost", [&](MDB_txn* txn, const std::string&) { setMeta(txn, "model.copy", std::nullopt); },
       "the data file is damaged (its stored model copy is lost)"},
      {"one copy without a check, as before the check",
       [&](MDB_txn* txn, const std::string& model) {
         setMeta(txn, "model", model);
         setMeta(txn, "model.copy", std::nullopt);
       },
       ""},
      {"a sound model of another build",
       [&](MDB_txn* txn, const std::string& model) {
         std::string foreign = model;
         const std::size_t uid = foreign.find(' ', 2) + 1;
         foreign[uid] = foreign[uid] == '9' ? '8' : static_cast<char>(foreign[uid] + 1);
         setMeta(txn, "model", checkedModelText(foreign));
         setMeta(txn, "model.copy", checkedModelText(foreign));
       },
       "Model building failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = filledStore(5);
    writeBehindTheStore(dir, [&](MDB_txn* txn) {
      const std::string stored = metaValue(txn, "model");
      ASSERT_EQ(stored, metaValue(txn, "model.copy"));
      const std::string model = stored.substr(0, stored.rfind("C "));
      ASSERT_EQ(stored, checkedModelText(model));
      c.change(txn, model);
    });
    std::string failure = "opened";
    try {
      openTestStore(dir);
    } catch (const StorageError& e) {
      EXPECT_EQ(e.code(), MDB_CORRUPTED);
      failure = e.detail();
    } catch (const objectstore::ModelError& e) {
      failure = e.what();
    }
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, "opened");
      writeBehindTheStore(dir, [&](MDB_txn* txn) {
        EXPECT_EQ(metaValue(txn, "model"), metaValue(txn, "model.copy"));
        EXPECT_NE(metaValue(txn, "model").find("\nC "), std::string::npos);
      });
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
  }
}

// Every pair of the relation's one side as the other lists it back, read straight from the file.
std::set<std::pair<std::uint64_t, std::uint64_t>> unmatchedPairs(const std::filesystem::path& dir) {
  std::map<char, std::set<std::pair<std::uint64_t, std::uint64_t>>> pairs;
  writeBehindTheStore(dir, [&](MDB_txn* txn) {
    for (const char side : {'r', 'b'}) {
      MDB_dbi dbi = 0;
      const std::string name = side + std::to_string(kPetClubsRelation);
      ASSERT_EQ(
          mdb_dbi_open(txn, name.c_str(), MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP, &dbi),
          0);
      MDB_cursor* cursor = nullptr;
      ASSERT_EQ(mdb_cursor_open(txn, dbi, &cursor), 0);
      MDB_val k, v;
      for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
           rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
        std::uint64_t key = 0, value = 0;
        std::memcpy(&key, k.mv_data, sizeof(key));
        std::memcpy(&value, v.mv_data, sizeof(value));
        pairs[side].insert(side == 'r' ? std::pair{key, value} : std::pair{value, key});
      }
      mdb_cursor_close(cursor);
    }
  });
  std::set<std::pair<std::uint64_t, std::uint64_t>> unmatched;
  std::set_symmetric_difference(pairs['r'].begin(), pairs['r'].end(), pairs['b'].begin(), pairs['b'].end(),
                                std::inserter(unmatched, unmatched.end()));
  return unmatched;
}

// A relation's lists are made from no row, but each side tells the other: with both headers lost
// they come back from the table of trees found among the pages, a side lost with a page is made
// again from the other, and where both are lost, or disagree, both ends read as damaged, never as
// whole with fewer members. Either way each side lists the other back.
TEST(DamagedStoreTest, ARelationNoRowCanRemakeReadsAsDamagedWhenItsPagesAreLost) {
  struct Case {
    const char* name;
    std::set<char> sidesLost;  // whose page is zeroed besides both headers
    bool pairDropped;          // the backward side's pair removed before, the forward side's kept
    bool whole;
  };
  const std::vector<Case> cases = {
      {"both headers zeroed", {}, false, true},
      {"both headers and the forward side's page zeroed", {'r'}, false, true},
      {"both headers and the backward side's page zeroed", {'b'}, false, true},
      {"both headers and both sides' pages zeroed", {'r', 'b'}, false, false},
      {"a pair only the forward side lists", {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = makeTempDir("relation");
    {
      auto store = openTestStore(dir);
      Pet rex;
      rex.name = "Rex";
      Club chess;
      chess.name = "Chess";
      rex.clubs.add(chess);
      store->runInTransaction(objectstore::TxMode::write, [&] { store->box<Pet>().put(rex); });
    }
    if (c.pairDropped) {
      writeBehindTheStore(dir, [](MDB_txn* txn) {
        MDB_dbi dbi = 0;
        ASSERT_EQ(mdb_dbi_open(txn, ("b" + std::to_string(kPetClubsRelation)).c_str(),
                               MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP, &dbi),
                  0);
        std::uint64_t chess = 1;
        MDB_val k{sizeof(chess), &chess};
        ASSERT_EQ(mdb_del(txn, dbi, &k, nullptr), 0);
      });
    }
    std::map<char, std::uint64_t> pageOf;
    objectstore::detail::SalvageVisitor where;
    where.wanted = [](const std::string& name) { return name.starts_with("r") || name.starts_with("b"); };
    where.entry = [&](const objectstore::detail::SalvagedEntry& entry) {
      pageOf[entry.database[0]] = entry.valueOffset / 4096;
    };
    objectstore::detail::salvageDataFile(dir, where);
    zeroPage(dir, 0);
    zeroPage(dir, 1);
    for (const char side : c.sidesLost) {
      ASSERT_GE(pageOf[side], 2u);
      zeroPage(dir, pageOf[side]);
    }
    const auto target = makeTempDir("relation-recovered") / "store";
    objectstore::recoverStore(testModel(), dir, target);
    {
      auto store = openTestStore(target);
      EXPECT_EQ(store->box<Pet>().get(1)->name, "Rex");
      if (c.whole) {
        EXPECT_EQ(store->box<Pet>().get(1)->clubs.size(), 1u);
        EXPECT_EQ(store->box<Club>().get(1)->members.size(), 1u);
      } else {
        EXPECT_THROW(store->box<Pet>().get(1)->clubs.size(), FormatError);
        EXPECT_THROW(store->box<Club>().get(1)->members.size(), FormatError);
      }
    }
    EXPECT_EQ(unmatchedPairs(target), (std::set<std::pair<std::uint64_t, std::uint64_t>>{}));
  }
}

// The walk takes a FormatError for a damaged page only while it decodes one: an error of the visitor's
// own, even a FormatError, ends the walk as it is, and no page is left out for it. One pet in many
// clubs puts the relation's pairs on pages of fixed-size duplicates.
TEST(DamagedStoreTest, AVisitorsOwnErrorEndsTheWalkAndIsNotTakenForADamagedPage) {
  const auto dir = makeTempDir("visitor");
  constexpr std::size_t kClubs = 1500;
  {
    auto store = openTestStore(dir);
    Pet rex;
    rex.name = "Rex";
    std::vector<Club> clubs(kClubs);
    for (Club& club : clubs) rex.clubs.add(club);
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<Pet>().put(rex); });
  }
  const std::string forward = "r" + std::to_string(kPetClubsRelation);
  struct Case {
    const char* name;
    std::function<void()> fault;  // what the visitor throws on its first pair; none when unset
  };
  const Case cases[] = {
      {"the visitor reads every pair", {}},
      {"a FormatError of the visitor's own", [] { throw FormatError("the visitor's own"); }},
      {"another error of the visitor's own", [] { throw std::logic_error("the visitor's own"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t pairs = 0;
    std::vector<std::string> leftOut;
    objectstore::detail::SalvageVisitor visitor;
    visitor.wanted = [&](const std::string& name) { return name == forward; };
    visitor.entry = [&](const objectstore::detail::SalvagedEntry&) {
      ++pairs;
      if (c.fault) c.fault();
    };
    visitor.leftOut = [&](const std::string& name) { leftOut.push_back(name); };
    std::string thrown;
    objectstore::detail::SalvageCounts counts;
    try {
      counts = objectstore::detail::salvageDataFile(dir, visitor);
    } catch (const std::exception& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, c.fault ? "the visitor's own" : "");
    EXPECT_EQ(pairs, c.fault ? 1u : kClubs);
    EXPECT_EQ(counts.pagesLeftOut, 0u);
    EXPECT_EQ(leftOut, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qv::testing
