// Every entity's binding against a real store: round trips, older tables, shared writers, the exact
// table of the settings row, date conversion and the values a writer must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "store/schema/store_schema_entities.h"
#include "store/testing/entity_cases.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

using objectstore::FlatBufferBuilder;
using objectstore::Store;
using objectstore::TxMode;
using testing::entityCases;

// GoogleTest builds this fixture anew for each test, so a test starts with its own store in a
// temporary directory. The model member gives direct access to the bindings, while the store is
// opened with a second model from the same builder; both therefore describe the same entities.
class EntityBindingTest : public ::testing::Test {
 protected:
  StoreModel model = buildStoreModel();
  std::unique_ptr<Store> store =
      Store::open(buildStoreModel(), {.directory = testing::makeTempDir("bindings") / "obx_db"});
};

TEST_F(EntityBindingTest, EveryEntityRoundTripsWithEveryMemberSetAndWithNullableMembersNull) {
  // Guards the list of cases itself: an entity dropped from it would otherwise go untested without
  // a failure. The number has to change along with the entities.
  ASSERT_EQ(entityCases().size(), 165u);
  for (const bool nulls : {false, true}) {
    for (const auto& c : entityCases()) {
      SCOPED_TRACE(std::string(c.name) + (nulls ? " with nulls" : ""));
      // An empty string means success; other text is printed by the failed comparison, with the
      // entity's name from the trace.
      EXPECT_EQ(c.roundTrip(*store, c.entityId, nulls), "");
    }
  }
}

TEST_F(EntityBindingTest, TablesOfAnOlderSchemaReadWithTheirDefaults) {
  // A fixed default clock keeps defaults taken from the current time repeatable. It is declared
  // before useClock and is therefore destroyed after it.
  const ManualClock clock(1'234'567'890'123'456);
  const ScopedDefaultClock useClock(clock);
  for (const auto& c : entityCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.readOlderTable(*store, model), "");
  }
}

// Entities whose tables agree slot for slot (ids, types and value names) share one writer.
TEST_F(EntityBindingTest, EntitiesOfOneTableLayoutWriteIdenticalBytes) {
  using Layout = std::tuple<std::uint32_t, std::vector<std::tuple<std::uint32_t, int, std::string>>>;
  // The key also holds the last property id, so two tables that list the same properties but end
  // at different ids stay in separate groups.
  std::map<Layout, std::vector<const testing::EntityCase*>> groups;
  for (const auto& c : entityCases()) {
    // Relies on entity ids counting up from 1 in the order of the array, so id 1 is at index 0.
    const auto& e = storeSchemaEntities()[c.entityId - 1];
    Layout layout{e.lastPropertyId.id, {}};
    for (const auto& p : e.properties) {
      const bool relation = p.type == objectstore::PropertyType::relation;
      // The name of a relation is left out of the key, so entities that differ only there still
      // fall into one group; for other types the name counts.
      std::get<1>(layout).emplace_back(p.id.id, static_cast<int>(p.type), relation ? "" : p.name);
    }
    groups[layout].push_back(&c);
  }
  int shared = 0;
  for (const auto& [layout, users] : groups) {
    // The same 7 goes into each call, so a difference in the bytes comes from the entities'
    // writers and not from the argument.
    const auto expected = users.front()->writeSample(model, 7);
    for (const auto* user : users) {
      EXPECT_EQ(user->writeSample(model, 7), expected) << user->name << " and " << users.front()->name;
    }
    // A group with one member is only compared with itself, so it does not count as shared.
    if (users.size() > 1) ++shared;
  }
  // These counts pin the grouping: of 50 layouts, 23 are shared and 27 belong to a single entity,
  // which leaves 165 - 27 = 138 entities in shared groups. A changed id, type or name can split or
  // join groups and shows up here even when the byte comparison passes.
  EXPECT_EQ(groups.size(), 50u);
  EXPECT_EQ(shared, 23);
}

// Copies the bytes because the position need not be aligned for the type. FlatBuffers stores
// little-endian numbers, so the plain copy fits a little-endian machine. The caller must keep at +
// 2 within the buffer.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

// Signed, because the distance from a table to its vtable can be negative in FlatBuffers.
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

TEST_F(EntityBindingTest, SettingsTableHasElevenSlotsWithTheRetiredOnesEmpty) {
  // An empty languageCode and a false showTutorial are values that a FlatBuffers writer may drop
  // as defaults; the checks below need both to be stored.
  AppSettingsModel settings({.uid = "s",
                             .botScoringSpeedIndex = 2,
                             .themeModeIndex = 1,
                             .themePaletteIndex = 4,
                             .languageCode = "",
                             .showTutorial = false});
  FlatBufferBuilder fbb;
  EXPECT_EQ(model.binding<AppSettingsModel>()->writeObject(settings, fbb), 0);
  const auto bytes = fbb.bytes();
  // The buffer opens with the offset of the root table. The table in turn opens with its distance
  // to the vtable, which is subtracted to find it; the entry of slot n is then at vtable + 4 + 2 *
  // n.
  const std::size_t table = static_cast<std::uint32_t>(i32(bytes, 0));
  const std::size_t vtable = table - static_cast<std::size_t>(i32(bytes, table));
  ASSERT_EQ(u16(bytes, vtable), 26) << "4 bytes of header and 11 entries";
  for (int slot = 0; slot < 11; ++slot) {
    // A zero entry means that nothing is stored. Slots 0 to 5 and 9 are filled, while 6, 7, 8 and
    // 10 stay empty but hold their places, so showTutorial remains at slot 9.
    const bool present = slot <= 5 || slot == 9;
    EXPECT_EQ(u16(bytes, vtable + 4 + 2 * slot) != 0, present) << "slot " << slot;
  }
  // The entry of slot 9 is at vtable + 22 and gives the distance of the value from the start of
  // the table.
  EXPECT_EQ(bytes[table + u16(bytes, vtable + 4 + 2 * 9)], 0) << "showTutorial false is a present zero byte";

  const objectstore::TableReader row(bytes);
  // The optional reads tell a stored empty string from an absent one, which a plain read with a
  // default could not.
  EXPECT_EQ(row.readOptionalString(4), std::optional<std::string>("")) << "languageCode";
  EXPECT_EQ(row.readOptionalInt64(5), std::optional<std::int64_t>(4)) << "themePaletteIndex";
  const auto read = model.binding<AppSettingsModel>()->readObject(*store, bytes);
  EXPECT_EQ(read.themePaletteIndex, 4);
  EXPECT_EQ(read.languageCode, "");
  EXPECT_FALSE(read.showTutorial);

  // Overwrites the showTutorial byte in the finished buffer with a value that is neither 0 nor 1,
  // then reads the row again from the builder.
  fbb.mutableBytes()[table + u16(bytes, vtable + 4 + 2 * 9)] = 2;
  EXPECT_TRUE(model.binding<AppSettingsModel>()->readObject(*store, fbb.bytes()).showTutorial)
      << "any non-zero byte reads true";
}

// Builds a game table by hand with three of its ten slots filled, so the raw milliseconds reach
// slot 6 without passing through a DateTime first.
std::vector<std::uint8_t> gameTableWithDate(std::int64_t millis) {
  FlatBufferBuilder fbb;
  // The string has to be finished before startTable, since FlatBuffers does not allow one to be
  // created inside an open table.
  const auto uid = fbb.createString("g");
  fbb.startTable(10);
  fbb.addInt64(0, 9);
  fbb.addOffset(1, uid);
  fbb.addInt64(6, millis);
  fbb.finish(fbb.endTable());
  // Copied out, because the builder and its buffer end with this function.
  return {fbb.bytes().begin(), fbb.bytes().end()};
}

TEST_F(EntityBindingTest, DatesAreStoredAsMillisecondsRoundedDownAndReadInLocalTime) {
  struct Case {
    std::int64_t micros;
    std::int64_t millis;
  };
  // The negative cases tell rounding down from cutting off: -1 microsecond becomes -1 millisecond
  // and -1001 becomes -2, where division towards zero would give 0 and -1. An exact -1000 stays at
  // -1.
  const std::vector<Case> cases = {{-1, -1},    {1999, 1}, {-1000, -1},
                                   {-1001, -2}, {0, 0},    {1'700'000'000'123'999, 1'700'000'000'123}};
  const auto* binding = model.binding<X01GameModel>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.micros);
    X01GameModel game({.uid = "g",
                       .gameStatus = "onGoing",
                       .currentParticipantId = "",
                       .viewParticipantId = "",
                       .date = DateTime::fromMicrosecondsSinceEpoch(c.micros, true)});
    FlatBufferBuilder fbb;
    binding->writeObject(game, fbb);
    EXPECT_EQ(objectstore::TableReader(fbb.bytes()).readDateMillis(6), c.millis);
    const auto read = binding->readObject(*store, fbb.bytes());
    // The game was written with true as the date's flag, yet the expected date has false: the
    // table keeps the moment in milliseconds, not the flag.
    EXPECT_EQ(read.date, DateTime::fromMillisecondsSinceEpoch(c.millis, false));
  }
}

TEST_F(EntityBindingTest, StoredDatesOutOfRangeFailTheRead) {
  const auto* binding = model.binding<X01GameModel>();
  for (const std::int64_t limit : {DateTime::kMaxMilliseconds, -DateTime::kMaxMilliseconds}) {
    // The limits themselves are still valid, at both ends; one millisecond further out must fail.
    EXPECT_EQ(binding->readObject(*store, gameTableWithDate(limit)).date.millisecondsSinceEpoch(), limit);
    const auto beyond = gameTableWithDate(limit > 0 ? limit + 1 : limit - 1);
    // A try block rather than EXPECT_THROW, because the name carried by the error is checked too.
    // Another type of exception is not caught here and fails the test.
    try {
      binding->readObject(*store, beyond);
      // Reached only when the read did not throw. The failure is recorded and the loop goes on to
      // the other limit.
      ADD_FAILURE() << "read a date beyond " << limit;
    } catch (const objectstore::RangeError& e) {
      EXPECT_EQ(e.name(), "millisecondsSinceEpoch");
    }
  }
}

TEST_F(EntityBindingTest, TextThatIsNotUtf8IsRefusedOnPutAndTheTransactionRollsBack) {
  struct Case {
    const char* what;
    std::function<void(Store&)> put;
  };
  // The byte C3 opens a two-byte UTF-8 sequence, and the text ends before its second byte.
  const std::string bad = "caf\xC3";
  const std::vector<Case> cases = {
      {"a text member",
       [&](Store& s) {
         PlayerModel p({.uid = "p", .name = bad, .teamOrder = std::vector<std::string>{}});
         s.box<PlayerModel>().put(p);
       }},
      {"a nullable text member",
       [&](Store& s) {
         X01PlayerScoreLogScoreModel e({.uid = "e",
                                        .number = 1,
                                        .label = bad,
                                        .history = std::nullopt,
                                        .dartsUsedOnDouble = std::nullopt,
                                        .remainingScoreNum = 2,
                                        .dartsUsed = 3});
         s.box<X01PlayerScoreLogScoreModel>().put(e);
       }},
      {"a text list",
       [&](Store& s) {
         // The first leg is well formed, so the check has to look past it to the second element of
         // the list.
         X01PlayerLegsAndSetsWinsModel e({.uid = "w",
                                          .sets = std::vector<std::int64_t>{1},
                                          .legs = std::vector<std::string>{"1-1", bad}});
         s.box<X01PlayerLegsAndSetsWinsModel>().put(e);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The put fails inside the callback, and the error has to come out of runInTransaction with
    // its type unchanged.
    EXPECT_THROW(store->runInTransaction(TxMode::write,
                                         [&] {
                                           UserModel user({.uid = "u", .name = "before"});
                                           store->box<UserModel>().put(user);
                                           c.put(*store);
                                         }),
                 objectstore::FormatError);
    // The valid user was put before the failing entity, so a count of 0 shows that the whole
    // transaction was undone. The three cases share one store, and a leftover user would make the
    // later ones fail as well.
    EXPECT_EQ(store->box<UserModel>().count(), 0u);
  }
}

}  // namespace
}  // namespace qv
