// Times the object store against raw LMDB doing the same work on the same bytes (the limit) and
// against SQLite with prepared statements, twice: WAL with synchronous=FULL (as durable as the store)
// and WAL with synchronous=NORMAL (what desktop apps commonly run). One line per case.
#include <lmdb.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/objectstore/query.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"
#include "platform/objectstore/to_many_link.h"
#include "platform/objectstore/to_one_link.h"

namespace os = qv::objectstore;

namespace {

// Declared ahead because Group and Item refer to each other through their links.
struct Item;

// The owning side of the backlink case. Its items are not part of the stored record: they are
// found through the group id that each Item carries.
struct Group {
  std::int64_t id = 0;
  std::string name;
  os::ToManyLink<Item> items;
};

// The record stores the group as a bare target id, where 0 stands for no group.
struct Item {
  std::int64_t id = 0;
  std::string name;
  std::int64_t value = 0;
  os::ToOneLink<Group> group;
};

// Bench-only model; its ids and uids never change so that old bench folders stay readable.
os::StoreSchema benchSchema() {
  os::StoreSchema s;
  auto prop = [](std::uint32_t id, std::uint64_t uid, const char* name, os::PropertyType type,
                 std::uint32_t flags = 0) {
    return os::PropertySchema{{id, uid}, name, type, flags, std::nullopt, std::nullopt};
  };
  // The pair after the entity name repeats its highest property id, {2, 112} here and {4, 124} for
  // Item, so adding a property means changing it too. benchModel picks entities by position: Group
  // must stay first and Item second.
  s.entities.push_back({{1, 101},
                        "Group",
                        {2, 112},
                        {prop(1, 111, "id", os::PropertyType::int64, os::PropertyFlags::id),
                         prop(2, 112, "name", os::PropertyType::string)},
                        {},
                        {{"items", "Item", "group"}}});
  // Property 4 is the indexed relation behind Group's backlink. Its id appears again as the 4 in
  // groupLinks, and as slot 3 in writeItem and decodeItem.
  os::PropertySchema groupId{
      {4, 124}, "groupId", os::PropertyType::relation, 520, os::SchemaId{1, 901}, std::string("Group")};
  s.entities.push_back({{2, 201},
                        "Item",
                        {4, 124},
                        {prop(1, 121, "id", os::PropertyType::int64, os::PropertyFlags::id),
                         prop(2, 122, "name", os::PropertyType::string),
                         prop(3, 123, "value", os::PropertyType::int64), groupId},
                        {},
                        {}});
  // These repeat the highest entity and index ids used above, so a new entity or index has to
  // raise them as well.
  s.lastEntityId = {2, 201};
  s.lastIndexId = {1, 901};
  s.lastRelationId = {0, 0};
  return s;
}

// The string is created before the table starts, since FlatBuffers does not allow one object to be
// built inside another. Slots are property ids minus one: value has id 3 and goes to slot 2. The
// LMDB side writes its records through this function too, which keeps the bytes comparable.
std::int64_t writeItem(const Item& item, os::FlatBufferBuilder& b) {
  const auto name = b.createString(item.name);
  b.startTable(4);
  b.addInt64(0, item.id);
  b.addOffset(1, name);
  b.addInt64(2, item.value);
  b.addInt64(3, item.group.targetId());
  b.finish(b.endTable());
  return item.id;
}

// Must read the same slots that writeItem fills. The link receives just its target id here; the
// store's binding attaches it afterwards, while the LMDB side uses the item as it is.
Item decodeItem(std::span<const std::uint8_t> bytes) {
  const os::TableReader r(bytes);
  Item item;
  item.id = r.readInt64(0);
  item.name = r.readString(1);
  item.value = r.readInt64(2);
  item.group.setTargetId(r.readInt64(3));
  return item;
}

// The item list is left out on purpose of the format: membership is stored in each Item's group
// id, so a group's record does not change when items join it.
std::int64_t writeGroup(const Group& g, os::FlatBufferBuilder& b) {
  const auto name = b.createString(g.name);
  b.startTable(2);
  b.addInt64(0, g.id);
  b.addOffset(1, name);
  b.finish(b.endTable());
  return g.id;
}

// Leaves items empty and unattached, which is enough for the LMDB side; benchModel's decoder
// attaches the list for the store.
Group decodeGroup(std::span<const std::uint8_t> bytes) {
  const os::TableReader r(bytes);
  Group g;
  g.id = r.readInt64(0);
  g.name = r.readString(1);
  return g;
}

// The map holds a pointer into g and a relation built from g.id, so g must outlive the map and
// must already have its id when this is called.
os::ToManyLinkMap groupLinks(Group& g) {
  return {
      {os::RelationInfo::toOneBacklink<Item>(4, g.id, [](Item& i) -> os::ToOneLinkBase& { return i.group; }),
       &g.items}};
}

os::StoreModel benchModel() {
  os::StoreModel m;
  m.schema = benchSchema();
  m.addBinding<Group>({m.schema.entities[0], writeGroup,
                       [](os::Store& store, std::span<const std::uint8_t> bytes) {
                         // The id has to be decoded before groupLinks runs, because the backlink
                         // looks up items by that id.
                         Group g = decodeGroup(bytes);
                         for (auto& [info, link] : groupLinks(g)) link->attach(info, store);
                         return g;
                       },
                       [](const Group& g) { return g.id; }, [](Group& g, std::int64_t id) { g.id = id; },
                       nullptr, groupLinks});
  // Item is the mirror image of Group: it lists its to-one link and has no to-many links, so the
  // last two arguments swap roles.
  m.addBinding<Item>({m.schema.entities[1], writeItem,
                      [](os::Store& store, std::span<const std::uint8_t> bytes) {
                        Item item = decodeItem(bytes);
                        item.group.attach(store);
                        return item;
                      },
                      [](const Item& i) { return i.id; }, [](Item& i, std::int64_t id) { i.id = id; },
                      [](Item& i) { return std::vector<os::ToOneLinkBase*>{&i.group}; }, nullptr});
  return m;
}

// Every hundredth name starts with a capital "Special-": 0 gives "Special-0", 1 gives "item-1".
// Among 100,000 items that makes 1,000 matches for the query case.
std::string itemName(int i) { return (i % 100 == 0 ? "Special-" : "item-") + std::to_string(i); }

// steady_clock never runs backwards, so a change of the system time during a run cannot distort
// the result.
double timeMs(const std::function<void()>& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. The input must not be empty. Five values give
// the third smallest; an even count gives the upper of the two middle values.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the sides `reps` times, rotating which goes first, so that none of them always pays for a
// cold cache or profits from a warm one. Each side's `prepare` (untimed) runs right before its own
// timed part. Prints the medians on one line.
struct Side {
  // An empty prepare or finish is skipped, which the read cases use to keep their data between
  // repetitions. Neither counts towards the time.
  std::function<void()> prepare;
  std::function<void()> run;
  std::function<void()> finish;
};
// The order of the four sides is fixed by the labels in the printed line: store, LMDB, SQLite
// FULL, SQLite NORMAL.
void runCase(const char* name, int reps, Side store, Side lmdb, Side sqlite, Side sqliteNormal) {
  constexpr int kSides = 4;
  Side* sides[kSides] = {&store, &lmdb, &sqlite, &sqliteNormal};
  std::vector<double> ms[kSides];
  for (int rep = 0; rep < reps; ++rep) {
    for (int k = 0; k < kSides; ++k) {
      // Repetition 0 runs the sides as 0, 1, 2, 3 and repetition 1 as 1, 2, 3, 0. With five
      // repetitions, repetition 4 starts with side 0 again.
      const int i = (rep + k) % kSides;
      if (sides[i]->prepare) sides[i]->prepare();
      ms[i].push_back(timeMs(sides[i]->run));
      // Finishing before the next side prepares means that a write case has just one side's
      // database open at a time.
      if (sides[i]->finish) sides[i]->finish();
    }
  }
  std::printf("%s store_ms=%.1f lmdb_ms=%.1f sqlite_ms=%.1f sqlite_normal_ms=%.1f\n", name, median(ms[0]),
              median(ms[1]), median(ms[2]), median(ms[3]));
  std::fflush(stdout);
}

// Deletes whatever the folder held, so a database in it must be closed first. The folder exists on
// return, which LMDB needs since it does not create one itself.
std::filesystem::path freshDir(const std::filesystem::path& root, const std::string& name) {
  auto dir = root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// For LMDB return codes, where 0 is success. Exiting here skips the destructors of main's locals
// and the final removal of the temporary folder.
void check(int rc, const char* what) {
  if (rc != 0) {
    std::fprintf(stderr, "%s: %s\n", what, mdb_strerror(rc));
    std::exit(1);
  }
}

// ---- raw LMDB: the same tables under the same integer keys, an index for the backlink case ----
struct RawLmdb {
  MDB_env* env = nullptr;
  MDB_dbi items = 0, groups = 0, index = 0;
  // Counting starts at 1 for each new object, so an instance must begin with an empty folder. The
  // get case relies on it: after putItems the ids are exactly 1 to kObjects.
  std::uint64_t nextId = 1;
  explicit RawLmdb(const std::filesystem::path& dir) {
    check(mdb_env_create(&env), "env");
    // The map size, 4 GiB here, is the upper limit of the database; a write beyond it fails with
    // MDB_MAP_FULL. Named databases also need the maxdbs setting, and it has to be made before the
    // environment is opened.
    check(mdb_env_set_mapsize(env, 4ull << 30), "mapsize");
    check(mdb_env_set_maxdbs(env, 8), "maxdbs");
    check(mdb_env_open(env, dir.c_str(), MDB_NOTLS, 0600), "open");
    // The handles opened in this transaction become usable by later transactions once it commits.
    MDB_txn* txn;
    check(mdb_txn_begin(env, nullptr, 0, &txn), "begin");
    check(mdb_dbi_open(txn, "items", MDB_CREATE | MDB_INTEGERKEY, &items), "dbi");
    check(mdb_dbi_open(txn, "groups", MDB_CREATE | MDB_INTEGERKEY, &groups), "dbi");
    // Maps a group id to the sorted ids of its items. Fixed-size duplicates are what allow the
    // backlink case to fetch many ids per call.
    check(mdb_dbi_open(txn, "index",
                       MDB_CREATE | MDB_INTEGERKEY | MDB_DUPSORT | MDB_DUPFIXED | MDB_INTEGERDUP, &index),
          "dbi");
    check(mdb_txn_commit(txn), "commit");
  }
  ~RawLmdb() { mdb_env_close(env); }
  // The id is assigned before encoding because it is part of the record as well as the key. The
  // builder is shared between calls, so it must be cleared first; mdb_put copies the bytes, so the
  // next call may overwrite them.
  void put(MDB_txn* txn, os::FlatBufferBuilder& b, Item& item) {
    item.id = static_cast<std::int64_t>(nextId++);
    b.clear();
    writeItem(item, b);
    std::uint64_t key = static_cast<std::uint64_t>(item.id);
    MDB_val k{8, &key}, v{b.bytes().size(), const_cast<std::uint8_t*>(b.bytes().data())};
    // MDB_APPEND skips the search for the position and fails unless the key is greater than the
    // last one. nextId only grows, so this holds.
    check(mdb_put(txn, items, &k, &v, MDB_APPEND), "put");
    // An item without a group gets no index entry, so the items from putItems leave the index
    // empty.
    if (std::uint64_t g = static_cast<std::uint64_t>(item.group.targetId())) {
      MDB_val gk{8, &g}, iv{8, &key};
      check(mdb_put(txn, index, &gk, &iv, MDB_NODUPDATA), "index");
    }
  }
  // The caller chooses the id here, and MDB_APPEND requires the calls to come in ascending id
  // order.
  void putGroup(MDB_txn* txn, os::FlatBufferBuilder& b, const Group& g) {
    b.clear();
    writeGroup(g, b);
    std::uint64_t key = static_cast<std::uint64_t>(g.id);
    MDB_val k{8, &key}, v{b.bytes().size(), const_cast<std::uint8_t*>(b.bytes().data())};
    check(mdb_put(txn, groups, &k, &v, MDB_APPEND), "put");
  }
  // A missing id ends the program through check. The value points into LMDB's map and is valid
  // only during the transaction; decodeGroup copies the name out, so the result may outlive it.
  Group getGroup(MDB_txn* txn, std::uint64_t id) {
    MDB_val k{8, &id}, v;
    check(mdb_get(txn, groups, &k, &v), "get");
    return decodeGroup({static_cast<const std::uint8_t*>(v.mv_data), v.mv_size});
  }
  Item get(MDB_txn* txn, std::uint64_t id) {
    MDB_val k{8, &id}, v;
    check(mdb_get(txn, items, &k, &v), "get");
    return decodeItem({static_cast<const std::uint8_t*>(v.mv_data), v.mv_size});
  }
};

// ---- SQLite ----
struct Sqlite {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  // Owns all prepared statements. They are finalized before the connection closes, because
  // sqlite3_close refuses to close while statements remain.
  std::vector<sqlite3_stmt*> statements;
  // `synchronous` is FULL or NORMAL.
  Sqlite(const std::filesystem::path& dir, const std::string& synchronous) {
    sqlite3_open((dir / "bench.db").c_str(), &db);
    exec("PRAGMA journal_mode=WAL");
    exec(("PRAGMA synchronous=" + synchronous).c_str());
    exec("CREATE TABLE IF NOT EXISTS grp(id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    exec(
        "CREATE TABLE IF NOT EXISTS item(id INTEGER PRIMARY KEY, name TEXT NOT NULL, value INTEGER NOT NULL, "
        "group_id INTEGER NOT NULL)");
    // The counterpart of the LMDB index database; the backlink case's lookup by group_id uses it.
    exec("CREATE INDEX IF NOT EXISTS item_group ON item(group_id)");
    // The id is left out, so SQLite assigns it: an empty table starts at 1 and counts up, giving
    // the ids that the get case looks up.
    insert = prepare("INSERT INTO item(name, value, group_id) VALUES(?, ?, ?)");
  }
  ~Sqlite() {
    for (auto* st : statements) sqlite3_finalize(st);
    sqlite3_close(db);
  }
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", err);
      std::exit(1);
    }
  }
  // The statement belongs to this object, so callers reset it but must not finalize it. Each call
  // adds another statement, even for the same text.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    statements.push_back(s);
    return s;
  }
  // Expects the columns in the order id, name, value, group_id. The text pointer is valid only
  // until the next step or reset, so the name is copied here.
  static Item row(sqlite3_stmt* s) {
    Item item;
    item.id = sqlite3_column_int64(s, 0);
    item.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    item.value = sqlite3_column_int64(s, 2);
    item.group.setTargetId(sqlite3_column_int64(s, 3));
    return item;
  }
};

// SQLITE_STATIC makes SQLite use the name without copying it, so item must stay unchanged until
// the step is done. The reset readies the shared statement for the next binding, and the new row
// id is handed back in item.id.
void sqliteInsert(Sqlite& db, Item& item) {
  sqlite3_stmt* insert = db.insert;
  sqlite3_bind_text(insert, 1, item.name.c_str(), static_cast<int>(item.name.size()), SQLITE_STATIC);
  sqlite3_bind_int64(insert, 2, item.value);
  sqlite3_bind_int64(insert, 3, item.group.targetId());
  if (sqlite3_step(insert) != SQLITE_DONE) std::exit(2);
  sqlite3_reset(insert);
  item.id = sqlite3_last_insert_rowid(db.db);
}

// Folds only the text, so the needle must already be lower case: "Special-100" becomes
// "special-100" and matches "special". Letters outside ASCII keep their case, as in SQLite's LIKE.
bool containsIgnoringAsciiCase(std::string_view text, std::string_view needle) {
  std::string folded(text);
  for (char& c : folded) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return folded.find(needle) != std::string::npos;
}

constexpr int kObjects = 100000;
// Volatile, so the compiler must carry out each update and cannot drop the reads whose results
// feed it.
volatile std::int64_t sink = 0;

// All three overloads write the same names and values in one transaction, so the case measures
// bulk writing with a single commit.
void putItems(os::Store& store) {
  store.runInTransaction(os::TxMode::write, [&] {
    auto& box = store.box<Item>();
    for (int i = 0; i < kObjects; ++i) {
      Item item;
      item.name = itemName(i);
      item.value = i;
      box.put(item);
    }
  });
}

void putItems(RawLmdb& raw) {
  MDB_txn* txn;
  check(mdb_txn_begin(raw.env, nullptr, 0, &txn), "begin");
  os::FlatBufferBuilder b;
  for (int i = 0; i < kObjects; ++i) {
    Item item;
    item.name = itemName(i);
    item.value = i;
    raw.put(txn, b, item);
  }
  check(mdb_txn_commit(txn), "commit");
}

void putItems(Sqlite& sql) {
  // Without an explicit transaction SQLite would commit after every insert.
  sql.exec("BEGIN");
  for (int i = 0; i < kObjects; ++i) {
    Item item;
    item.name = itemName(i);
    item.value = i;
    sqliteInsert(sql, item);
  }
  sql.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  // Arguments: --no-commit to leave out the slow synced case, or the names of the cases to run.
  bool skipCommit = false;
  std::vector<std::string> only;
  // Any other argument counts as a case name. A name that matches no case is not reported, and if
  // it is the sole one, nothing runs.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no-commit") {
      skipCommit = true;
    } else {
      only.emplace_back(argv[i]);
    }
  }
  // --no-commit wins even when commit_1k is named as well.
  auto wanted = [&](const std::string& name) {
    if (name == "commit_1k" && skipCommit) return false;
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
  };
  char pattern[] = "/tmp/store-bench-XXXXXX";
  // mkdtemp replaces the X characters in place, which is why pattern is a writable array and is
  // read afterwards.
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path root = pattern;
  // The fixed seed repeats the same lookups on each start with the same standard library. Ids are
  // drawn independently, so some occur several times and others not at all.
  std::mt19937 random(42);
  std::vector<std::uint64_t> randomIds(kObjects);
  for (auto& id : randomIds) id = std::uniform_int_distribution<std::uint64_t>(1, kObjects)(random);

  // Write cases: every repetition starts from empty folders.
  std::unique_ptr<os::Store> store;
  std::unique_ptr<RawLmdb> raw;
  // The strict SQLite peer and the common one; each SQLite side below is made for both.
  std::unique_ptr<Sqlite> sqls[2];
  const char* const synchronous[2] = {"FULL", "NORMAL"};
  auto openStore = [&] { store = os::Store::open(benchModel(), {freshDir(root, "w-store")}); };
  auto openRaw = [&] { raw = std::make_unique<RawLmdb>(freshDir(root, "w-lmdb")); };
  // Returns a closure that keeps its own copy of k, since the parameter is gone by the time
  // runCase calls it. The other captures refer to main's locals, which live long enough.
  auto openSql = [&](int k) {
    return [&, k] {
      sqls[k] =
          std::make_unique<Sqlite>(freshDir(root, std::string("w-sqlite-") + synchronous[k]), synchronous[k]);
    };
  };
  auto closeStore = [&] { store.reset(); };
  auto closeRaw = [&] { raw.reset(); };
  auto closeSql = [&](int k) { return [&, k] { sqls[k].reset(); }; };

  if (wanted("put_100k")) {
    auto sqlSide = [&](int k) { return Side{openSql(k), [&, k] { putItems(*sqls[k]); }, closeSql(k)}; };
    runCase("put_100k", 5, {openStore, [&] { putItems(*store); }, closeStore},
            {openRaw, [&] { putItems(*raw); }, closeRaw}, sqlSide(0), sqlSide(1));
  }

  // Read cases share one set of folders, filled once.
  const bool reads = wanted("get_100k") || wanted("query_100k") || wanted("backlink_10k");
  // These databases stay open through the read cases. Each is filled once with ids from 1 to
  // kObjects, and the backlink case later adds to them, so it has to come after the other two.
  if (reads) {
    store = os::Store::open(benchModel(), {freshDir(root, "r-store")});
    raw = std::make_unique<RawLmdb>(freshDir(root, "r-lmdb"));
    putItems(*store);
    putItems(*raw);
    for (int k = 0; k < 2; ++k) {
      sqls[k] =
          std::make_unique<Sqlite>(freshDir(root, std::string("r-sqlite-") + synchronous[k]), synchronous[k]);
      putItems(*sqls[k]);
    }
  }

  if (wanted("get_100k")) {
    auto sqlSide = [&](int k) {
      Sqlite& sql = *sqls[k];
      // Prepared while the sides are being built, so compiling the SQL is not part of the measured
      // time.
      sqlite3_stmt* byId = sql.prepare("SELECT id, name, value, group_id FROM item WHERE id = ?");
      return Side{nullptr,
                  [&sql, byId, &randomIds] {
                    // One transaction around all lookups matches the single read transaction of
                    // the other sides; otherwise each SELECT would open its own.
                    sql.exec("BEGIN");
                    for (auto id : randomIds) {
                      sqlite3_bind_int64(byId, 1, static_cast<sqlite3_int64>(id));
                      if (sqlite3_step(byId) == SQLITE_ROW) sink = sink + Sqlite::row(byId).value;
                      // A statement has to be reset before new values can be bound to it.
                      sqlite3_reset(byId);
                    }
                    sql.exec("COMMIT");
                  },
                  nullptr};
    };
    runCase("get_100k", 5,
            {nullptr,
             [&] {
               store->runInTransaction(os::TxMode::read, [&] {
                 auto& box = store->box<Item>();
                 // The result is dereferenced without a test, so every id in randomIds must exist
                 // in the store.
                 for (auto id : randomIds) sink = sink + box.get(static_cast<std::int64_t>(id))->value;
               });
             },
             nullptr},
            {nullptr,
             [&] {
               MDB_txn* txn;
               check(mdb_txn_begin(raw->env, nullptr, MDB_RDONLY, &txn), "begin");
               for (auto id : randomIds) sink = sink + raw->get(txn, id).value;
               // A read-only transaction has nothing to commit; aborting it releases its reader
               // slot.
               mdb_txn_abort(txn);
             },
             nullptr},
            sqlSide(0), sqlSide(1));
  }

  if (wanted("query_100k")) {
    // About 1% of the names contain "special" in some case.
    static const os::StringQueryProperty<Item> name(benchSchema().entities[1],
                                                    benchSchema().entities[1].properties[1]);
    // One result count per side: 0 for the store, 1 for LMDB, 2 and 3 for the two SQLite modes.
    std::size_t found[4] = {};
    auto sqlSide = [&](int k) {
      // LIKE ignores the case of ASCII letters by default, so "Special-" matches. The leading
      // wildcard rules out an index search, so SQLite reads all rows, as the LMDB loop does.
      sqlite3_stmt* like =
          sqls[k]->prepare("SELECT id, name, value, group_id FROM item WHERE name LIKE '%special%'");
      return Side{nullptr,
                  [like, &found, k] {
                    std::vector<Item> out;
                    while (sqlite3_step(like) == SQLITE_ROW) out.push_back(Sqlite::row(like));
                    sqlite3_reset(like);
                    found[2 + k] = out.size();
                  },
                  nullptr};
    };
    runCase("query_100k", 5,
            {nullptr,
             [&] { found[0] = store->box<Item>().query(name.contains("special")).build().find().size(); },
             nullptr},
            {nullptr,
             [&] {
               MDB_txn* txn;
               check(mdb_txn_begin(raw->env, nullptr, MDB_RDONLY, &txn), "begin");
               MDB_cursor* cursor;
               check(mdb_cursor_open(txn, raw->items, &cursor), "cursor");
               std::vector<Item> out;
               MDB_val k, v;
               // The loop stops at the first non-zero code, which is MDB_NOTFOUND after the last
               // record.
               for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
                    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
                 std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(v.mv_data), v.mv_size);
                 // Looks at the name slot in the mapped record and decodes the whole item only on
                 // a match.
                 if (containsIgnoringAsciiCase(*os::TableReader(bytes).stringView(1), "special"))
                   out.push_back(decodeItem(bytes));
               }
               mdb_cursor_close(cursor);
               mdb_txn_abort(txn);
               found[1] = out.size();
             },
             nullptr},
            sqlSide(0), sqlSide(1));
    // Each side should find 1,000 items. A difference shows that the sides did not do the same
    // work; it is reported but leaves the exit code alone.
    if (found[0] != found[1] || found[1] != found[2] || found[2] != found[3])
      std::fprintf(stderr, "query results differ\n");
  }

  if (wanted("backlink_10k")) {
    // 10,000 owners with 5 items each; each side reads every owner and then its list.
    static constexpr int kGroups = 10000, kPerGroup = 5;
    // Adds the groups after the 100,000 items that have no group, so each list has to be picked
    // out of a larger table.
    store->runInTransaction(os::TxMode::write, [&] {
      for (int g = 0; g < kGroups; ++g) {
        Group group;
        group.name = "g" + std::to_string(g);
        for (int i = 0; i < kPerGroup; ++i) {
          Item item;
          item.name = itemName(i);
          group.items.add(item);
        }
        store->box<Group>().put(group);
      }
    });
    MDB_txn* txn;
    check(mdb_txn_begin(raw->env, nullptr, 0, &txn), "begin");
    os::FlatBufferBuilder b;
    for (std::uint64_t g = 1; g <= kGroups; ++g) {
      Group group;
      group.id = static_cast<std::int64_t>(g);
      // The ids start at 1 but the names at "g0", matching the names the store side gave its
      // groups.
      group.name = "g" + std::to_string(g - 1);
      raw->putGroup(txn, b, group);
      for (int i = 0; i < kPerGroup; ++i) {
        Item item;
        item.name = itemName(i);
        // The target must be set before put, which writes it into the record and adds the index
        // entry. Numbering goes on after the first fill, so group 1 gets items 100001 to 100005.
        item.group.setTargetId(static_cast<std::int64_t>(g));
        raw->put(txn, b, item);
      }
    }
    check(mdb_txn_commit(txn), "commit");
    auto sqlSide = [&](int k) {
      // This one also fills the database, so it may run just once per mode: a second call would
      // insert the same group ids again and exit with code 2.
      Sqlite& sql = *sqls[k];
      sqlite3_stmt* insertGroup = sql.prepare("INSERT INTO grp(id, name) VALUES(?, ?)");
      sql.exec("BEGIN");
      for (int g = 1; g <= kGroups; ++g) {
        // A named variable, because the SQLITE_STATIC binding reads its characters during the step
        // below.
        const std::string groupName = "g" + std::to_string(g - 1);
        sqlite3_bind_int64(insertGroup, 1, g);
        sqlite3_bind_text(insertGroup, 2, groupName.c_str(), static_cast<int>(groupName.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(insertGroup) != SQLITE_DONE) std::exit(2);
        sqlite3_reset(insertGroup);
        for (int i = 0; i < kPerGroup; ++i) {
          Item item;
          item.name = itemName(i);
          item.group.setTargetId(g);
          sqliteInsert(sql, item);
        }
      }
      sql.exec("COMMIT");
      sqlite3_stmt* groupById = sql.prepare("SELECT id, name FROM grp WHERE id = ?");
      // Ordering by id gives the lists the same order as the sorted duplicates in the LMDB index.
      sqlite3_stmt* byGroup =
          sql.prepare("SELECT id, name, value, group_id FROM item WHERE group_id = ? ORDER BY id");
      return Side{nullptr,
                  [&sql, groupById, byGroup] {
                    sql.exec("BEGIN");
                    for (int g = 1; g <= kGroups; ++g) {
                      Group group;
                      sqlite3_bind_int64(groupById, 1, g);
                      if (sqlite3_step(groupById) == SQLITE_ROW) {
                        group.id = sqlite3_column_int64(groupById, 0);
                        group.name = reinterpret_cast<const char*>(sqlite3_column_text(groupById, 1));
                      }
                      sqlite3_reset(groupById);
                      std::vector<Item> list;
                      sqlite3_bind_int64(byGroup, 1, g);
                      while (sqlite3_step(byGroup) == SQLITE_ROW) list.push_back(Sqlite::row(byGroup));
                      sqlite3_reset(byGroup);
                      sink = sink + group.id + static_cast<std::int64_t>(list.size());
                    }
                    sql.exec("COMMIT");
                  },
                  nullptr};
    };
    runCase("backlink_10k", 5,
            {nullptr,
             [&] {
               store->runInTransaction(os::TxMode::read, [&] {
                 auto& groups = store->box<Group>();
                 for (int g = 1; g <= kGroups; ++g)
                   sink = sink + static_cast<std::int64_t>(groups.get(g)->items.size());
               });
             },
             nullptr},
            {nullptr,
             [&] {
               MDB_txn* rtxn;
               check(mdb_txn_begin(raw->env, nullptr, MDB_RDONLY, &rtxn), "begin");
               MDB_cursor* cursor;
               check(mdb_cursor_open(rtxn, raw->index, &cursor), "cursor");
               for (std::uint64_t g = 1; g <= kGroups; ++g) {
                 Group group = raw->getGroup(rtxn, g);
                 std::vector<Item> list;
                 MDB_val k{8, &g}, v;
                 // Moves to the group's first index entry. A group without items gives
                 // MDB_NOTFOUND, which skips the loop and leaves the list empty.
                 int rc = mdb_cursor_get(cursor, &k, &v, MDB_SET);
                 // Returns up to a page of item ids at once, and MDB_NEXT_MULTIPLE continues until
                 // none are left. Five ids arrive as one block of 40 bytes.
                 if (rc == 0) rc = mdb_cursor_get(cursor, &k, &v, MDB_GET_MULTIPLE);
                 while (rc == 0) {
                   for (std::size_t i = 0; i + 8 <= v.mv_size; i += 8) {
                     std::uint64_t id;
                     // Copied with memcpy because the ids in the page need not be aligned for a
                     // 64-bit read.
                     std::memcpy(&id, static_cast<const char*>(v.mv_data) + i, 8);
                     list.push_back(raw->get(rtxn, id));
                   }
                   rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT_MULTIPLE);
                 }
                 sink = sink + group.id + static_cast<std::int64_t>(list.size());
               }
               mdb_cursor_close(cursor);
               mdb_txn_abort(rtxn);
             },
             nullptr},
            sqlSide(0), sqlSide(1));
  }
  // Closes the read databases before the next case reuses these pointers and before the folders
  // are deleted. Resetting an empty pointer does nothing, so this also holds when no read case
  // ran.
  store.reset();
  raw.reset();
  for (auto& sql : sqls) sql.reset();

  if (wanted("commit_1k")) {
    // 1,000 transactions of one object each, each synced, except in SQLite's NORMAL mode, which syncs
    // only at its checkpoints.
    auto sqlSide = [&](int k) {
      // Every repetition starts from an empty database, opened and closed outside the measured
      // time.
      return Side{openSql(k),
                  [&, k] {
                    for (int i = 0; i < 1000; ++i) {
                      Item item;
                      item.name = itemName(i);
                      sqls[k]->exec("BEGIN");
                      sqliteInsert(*sqls[k], item);
                      sqls[k]->exec("COMMIT");
                    }
                  },
                  closeSql(k)};
    };
    runCase("commit_1k", 3,
            {openStore,
             [&] {
               for (int i = 0; i < 1000; ++i) {
                 Item item;
                 item.name = itemName(i);
                 // Each put gets a transaction of its own, so the time is mostly that of 1,000
                 // commits and not of encoding.
                 store->runInTransaction(os::TxMode::write, [&] { store->box<Item>().put(item); });
               }
             },
             closeStore},
            {openRaw,
             [&] {
               os::FlatBufferBuilder b;
               for (int i = 0; i < 1000; ++i) {
                 MDB_txn* txn;
                 check(mdb_txn_begin(raw->env, nullptr, 0, &txn), "begin");
                 Item item;
                 item.name = itemName(i);
                 raw->put(txn, b, item);
                 // The environment was opened without a no-sync flag, so each commit flushes to
                 // disk before it returns.
                 check(mdb_txn_commit(txn), "commit");
               }
             },
             closeRaw},
            sqlSide(0), sqlSide(1));
  }

  // By now each case has closed its databases, so the whole temporary folder can go.
  std::filesystem::remove_all(root);
  return 0;
}
