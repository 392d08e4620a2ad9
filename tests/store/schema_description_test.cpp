// Checks the schema description against the stored schema that existing stores depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using nlohmann::json;

// Parses the description on first use and keeps it for the rest of the program, so references into
// it stay valid in every test. A file that cannot be opened or parsed makes json::parse throw,
// which fails the calling test; the next call then tries again.
const json& description() {
  static const json model = [] {
    std::ifstream in(QV_STORE_MODEL_JSON);
    return json::parse(in);
  }();
  return model;
}

// Searches the entities in order and returns a reference into the shared document. An unknown name
// throws, so a misspelt name fails the test instead of continuing with an empty value.
const json& entity(const std::string& name) {
  for (const auto& e : description()["entities"]) {
    if (e["name"] == name) return e;
  }
  throw std::runtime_error("no entity " + name);
}

// Keeps the order of the description, so the position in the result is the position in the
// properties array and not the id minus one.
std::vector<int> propertyIds(const json& e) {
  std::vector<int> ids;
  for (const auto& p : e["properties"]) ids.push_back(p["id"].get<int>());
  return ids;
}

// One expected row for an entity. Where the two property numbers differ, the difference is the
// number of retired ids: AppSettingsModel has 10 and 7, so three ids are no longer in use.
struct EntityRow {
  int id;
  const char* name;
  // The highest id ever given out, which stays even when that property is gone: X01PlayerModel
  // keeps 13 although its highest live id is 11.
  int lastPropertyId;
  int propertyCount;
};

// Every stored entity type with its id, last property id and live property count.
const std::vector<EntityRow> kEntities = {
    {1, "AppSettingsModel", 10, 7},
    {2, "CricketGameModel", 10, 10},
    {3, "CricketGameScoreModel", 7, 7},
    {4, "CricketGameSettingsModel", 12, 12},
    {5, "CricketPlayerAggStatsModel", 12, 12},
    {6, "CricketPlayerAggStatsTargetNumbersModel", 11, 11},
    {7, "CricketPlayerGameScoreModel", 5, 5},
    {8, "CricketPlayerGameStatisticsModel", 4, 4},
    {9, "CricketPlayerLegsAndSetsLogsModel", 10, 10},
    {10, "CricketPlayerLegsAndSetsWinsModel", 4, 4},
    {11, "CricketPlayerLegsStatisticsModel", 10, 10},
    {12, "CricketPlayerLegsStatsTargetNumbersModel", 11, 11},
    {13, "CricketPlayerMatchStatisticsModel", 8, 8},
    {14, "CricketPlayerMatchStatsTargetNumbersModel", 11, 11},
    {15, "CricketPlayerModel", 11, 11},
    {16, "CricketPlayerScoreLogScoreModel", 8, 8},
    {17, "CricketPlayerSetsStatisticsModel", 9, 9},
    {18, "CricketPlayerSetsStatsTargetNumbersModel", 11, 11},
    {19, "CricketScoreModel", 7, 7},
    {20, "CricketTargetNumberModel", 6, 6},
    {21, "CricketTeamAggStatsModel", 12, 12},
    {22, "CricketTeamAggStatsTargetNumbersModel", 11, 11},
    {23, "CricketTeamGameScoreModel", 5, 5},
    {24, "CricketTeamGameStatisticsModel", 4, 4},
    {25, "CricketTeamLegsAndSetsLogsModel", 11, 11},
    {26, "CricketTeamLegsAndSetsWinsModel", 4, 4},
    {27, "CricketTeamLegsStatisticsModel", 10, 10},
    {28, "CricketTeamLegsStatsTargetNumbersModel", 11, 11},
    {29, "CricketTeamMatchStatisticsModel", 8, 8},
    {30, "CricketTeamMatchStatsTargetNumbersModel", 11, 11},
    {31, "CricketTeamModel", 10, 10},
    {32, "CricketTeamScoreLogScoreModel", 9, 9},
    {33, "CricketTeamSetsStatisticsModel", 9, 9},
    {34, "CricketTeamSetsStatsTargetNumbersModel", 11, 11},
    {35, "PlayerModel", 6, 6},
    {36, "TeamModel", 5, 5},
    {37, "UserModel", 4, 4},
    {38, "X01GameModel", 10, 10},
    {39, "X01GameSettingsModel", 13, 13},
    {40, "X01PlayerAggStatsCheckoutIntervalsModel", 8, 8},
    {41, "X01PlayerAggStatsCheckoutMinAvgMaxModel", 5, 5},
    {42, "X01PlayerAggStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {43, "X01PlayerAggStatsHitAttemptsModel", 4, 4},
    {44, "X01PlayerAggStatsModel", 24, 23},
    {45, "X01PlayerAggStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {46, "X01PlayerAggStatsRoundScoreMinAvgMaxModel", 5, 5},
    {47, "X01PlayerAggStatsScoreIntervalsModel", 9, 9},
    {48, "X01PlayerGameScoreModel", 6, 6},
    {49, "X01PlayerGameStatsModel", 5, 5},
    {50, "X01PlayerLegsAndSetsLogsModel", 11, 11},
    {51, "X01PlayerLegsAndSetsWinsModel", 4, 4},
    {52, "X01PlayerLegsStatsCheckoutIntervalsModel", 8, 8},
    {53, "X01PlayerLegsStatsCheckoutMinAvgMaxModel", 5, 5},
    {54, "X01PlayerLegsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {55, "X01PlayerLegsStatsHitAttemptsModel", 4, 4},
    {56, "X01PlayerLegsStatsModel", 21, 20},
    {57, "X01PlayerLegsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {58, "X01PlayerLegsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {59, "X01PlayerLegsStatsScoreIntervalsModel", 9, 9},
    {60, "X01PlayerMatchStatsCheckoutIntervalsModel", 8, 8},
    {61, "X01PlayerMatchStatsCheckoutMinAvgMaxModel", 5, 5},
    {62, "X01PlayerMatchStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {63, "X01PlayerMatchStatsHitAttemptsModel", 4, 4},
    {64, "X01PlayerMatchStatsModel", 20, 19},
    {65, "X01PlayerMatchStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {66, "X01PlayerMatchStatsRoundScoreMinAvgMaxModel", 5, 5},
    {67, "X01PlayerMatchStatsScoreIntervalsModel", 9, 9},
    {68, "X01PlayerModel", 13, 11},
    {69, "X01PlayerRemainingScoreModel", 9, 9},
    {70, "X01PlayerScoreLogScoreModel", 9, 9},
    {71, "X01PlayerSetsStatsCheckoutIntervalsModel", 8, 8},
    {72, "X01PlayerSetsStatsCheckoutMinAvgMaxModel", 5, 5},
    {73, "X01PlayerSetsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {74, "X01PlayerSetsStatsHitAttemptsModel", 4, 4},
    {75, "X01PlayerSetsStatsModel", 20, 19},
    {76, "X01PlayerSetsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {77, "X01PlayerSetsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {78, "X01PlayerSetsStatsScoreIntervalsModel", 9, 9},
    {79, "X01TeamAggStatsCheckoutIntervalsModel", 8, 8},
    {80, "X01TeamAggStatsCheckoutMinAvgMaxModel", 5, 5},
    {81, "X01TeamAggStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {82, "X01TeamAggStatsHitAttemptsModel", 4, 4},
    {83, "X01TeamAggStatsModel", 24, 23},
    {84, "X01TeamAggStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {85, "X01TeamAggStatsRoundScoreMinAvgMaxModel", 5, 5},
    {86, "X01TeamAggStatsScoreIntervalsModel", 9, 9},
    {87, "X01TeamGameScoreModel", 7, 7},
    {88, "X01TeamGameStatsModel", 5, 5},
    {89, "X01TeamLegsAndSetsLogsModel", 12, 12},
    {90, "X01TeamLegsAndSetsWinsModel", 4, 4},
    {91, "X01TeamLegsStatsCheckoutIntervalsModel", 8, 8},
    {92, "X01TeamLegsStatsCheckoutMinAvgMaxModel", 5, 5},
    {93, "X01TeamLegsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {94, "X01TeamLegsStatsHitAttemptsModel", 4, 4},
    {95, "X01TeamLegsStatsModel", 21, 20},
    {96, "X01TeamLegsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {97, "X01TeamLegsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {98, "X01TeamLegsStatsScoreIntervalsModel", 9, 9},
    {99, "X01TeamMatchStatsCheckoutIntervalsModel", 8, 8},
    {100, "X01TeamMatchStatsCheckoutMinAvgMaxModel", 5, 5},
    {101, "X01TeamMatchStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {102, "X01TeamMatchStatsHitAttemptsModel", 4, 4},
    {103, "X01TeamMatchStatsModel", 20, 19},
    {104, "X01TeamMatchStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {105, "X01TeamMatchStatsRoundScoreMinAvgMaxModel", 5, 5},
    {106, "X01TeamMatchStatsScoreIntervalsModel", 9, 9},
    {107, "X01TeamModel", 10, 10},
    {108, "X01TeamRemainingScoreModel", 9, 9},
    {109, "X01TeamScoreLogScoreModel", 10, 10},
    {110, "X01TeamSetsStatsCheckoutIntervalsModel", 8, 8},
    {111, "X01TeamSetsStatsCheckoutMinAvgMaxModel", 5, 5},
    {112, "X01TeamSetsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {113, "X01TeamSetsStatsHitAttemptsModel", 4, 4},
    {114, "X01TeamSetsStatsModel", 20, 19},
    {115, "X01TeamSetsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {116, "X01TeamSetsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {117, "X01TeamSetsStatsScoreIntervalsModel", 9, 9},
    {118, "CricketBotPlayerGameScoreModel", 5, 5},
    {119, "CricketBotPlayerGameStatisticsModel", 4, 4},
    {120, "CricketBotPlayerLegsAndSetsLogsModel", 10, 10},
    {121, "CricketBotPlayerLegsAndSetsWinsModel", 4, 4},
    {122, "CricketBotPlayerLegsStatisticsModel", 10, 10},
    {123, "CricketBotPlayerLegsStatsTargetNumbersModel", 11, 11},
    {124, "CricketBotPlayerMatchStatisticsModel", 8, 8},
    {125, "CricketBotPlayerMatchStatsTargetNumbersModel", 11, 11},
    {126, "CricketBotPlayerModel", 12, 12},
    {127, "CricketBotPlayerScoreLogScoreModel", 8, 8},
    {128, "CricketBotPlayerSetsStatisticsModel", 9, 9},
    {129, "CricketBotPlayerSetsStatsTargetNumbersModel", 11, 11},
    {130, "X01BotPlayerGameScoreModel", 6, 6},
    {131, "X01BotPlayerGameStatsModel", 5, 5},
    {132, "X01BotPlayerLegsAndSetsLogsModel", 11, 11},
    {133, "X01BotPlayerLegsAndSetsWinsModel", 4, 4},
    {134, "X01BotPlayerLegsStatsCheckoutIntervalsModel", 8, 8},
    {135, "X01BotPlayerLegsStatsCheckoutMinAvgMaxModel", 5, 5},
    {136, "X01BotPlayerLegsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {137, "X01BotPlayerLegsStatsHitAttemptsModel", 4, 4},
    {138, "X01BotPlayerLegsStatsModel", 20, 20},
    {139, "X01BotPlayerLegsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {140, "X01BotPlayerLegsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {141, "X01BotPlayerLegsStatsScoreIntervalsModel", 9, 9},
    {142, "X01BotPlayerMatchStatsCheckoutIntervalsModel", 8, 8},
    {143, "X01BotPlayerMatchStatsCheckoutMinAvgMaxModel", 5, 5},
    {144, "X01BotPlayerMatchStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {145, "X01BotPlayerMatchStatsHitAttemptsModel", 4, 4},
    {146, "X01BotPlayerMatchStatsModel", 18, 18},
    {147, "X01BotPlayerMatchStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {148, "X01BotPlayerMatchStatsRoundScoreMinAvgMaxModel", 5, 5},
    {149, "X01BotPlayerMatchStatsScoreIntervalsModel", 9, 9},
    {150, "X01BotPlayerModel", 12, 12},
    {151, "X01BotPlayerRemainingScoreModel", 9, 9},
    {152, "X01BotPlayerScoreLogScoreModel", 9, 9},
    {153, "X01BotPlayerSetsStatsCheckoutIntervalsModel", 8, 8},
    {154, "X01BotPlayerSetsStatsCheckoutMinAvgMaxModel", 5, 5},
    {155, "X01BotPlayerSetsStatsDartsPerLegMinAvgMaxModel", 5, 5},
    {156, "X01BotPlayerSetsStatsHitAttemptsModel", 4, 4},
    {157, "X01BotPlayerSetsStatsModel", 19, 19},
    {158, "X01BotPlayerSetsStatsOneDartScoreMinAvgMaxModel", 5, 5},
    {159, "X01BotPlayerSetsStatsRoundScoreMinAvgMaxModel", 5, 5},
    {160, "X01BotPlayerSetsStatsScoreIntervalsModel", 9, 9},
    {161, "AtcGameModel", 10, 10},
    {162, "AtcGameSettingsModel", 10, 10},
    {163, "AtcPlayerModel", 9, 9},
    {164, "AtcTeamModel", 10, 10},
    {165, "AtcBotPlayerModel", 10, 10},
};

// Compares the table and the description position by position, so a reordered entity fails even if
// its own data is right. A new entity needs a row at the end of the table and a change to both
// counts.
TEST(SchemaDescription, EntitiesHaveTheirIdsNamesAndPropertyCounts) {
  const auto& entities = description()["entities"];
  // Both sizes are asserted before the loop, which uses one index for both lists and would
  // otherwise run past the shorter one.
  ASSERT_EQ(entities.size(), 165u);
  ASSERT_EQ(kEntities.size(), 165u);
  for (std::size_t i = 0; i < entities.size(); ++i) {
    const auto& e = entities[i];
    const auto& row = kEntities[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(e["id"], row.id);
    EXPECT_EQ(e["name"], row.name);
    EXPECT_EQ(e["lastPropertyId"]["id"], row.lastPropertyId);
    EXPECT_EQ(e["properties"].size(), static_cast<std::size_t>(row.propertyCount));
  }
}

// Checks each property against rules that depend on its id and type number, and counts the types
// on the way. The totals at the end catch a property that changed type while still meeting every
// rule.
TEST(SchemaDescription, PropertiesFollowTheTypeFlagAndIndexRules) {
  std::map<int, int> byType;
  std::set<std::string> names;
  // All names are gathered before any property is checked, because a target may be an entity that
  // comes later in the list.
  for (const auto& e : description()["entities"]) names.insert(e["name"]);
  for (const auto& e : description()["entities"]) {
    SCOPED_TRACE(e["name"].get<std::string>());
    const auto& props = e["properties"];
    // The first two properties are indexed directly below, so an entity with fewer must stop the
    // test here.
    ASSERT_GE(props.size(), 2u);
    EXPECT_EQ(props[0]["name"], "id");
    EXPECT_EQ(props[0]["type"], 6);
    EXPECT_EQ(props[1]["name"], "uid");
    EXPECT_EQ(props[1]["type"], 9);
    int previous = 0;
    for (const auto& p : props) {
      const int type = p["type"];
      const int id = p["id"];
      ++byType[type];
      // Ids must rise strictly from property to property. Starting from 0 also rejects an id of 0
      // or less and any duplicate within the entity.
      EXPECT_GT(id, previous) << p["name"];
      previous = id;
      // The id is tested before the type: property 1 has flags 1, any other property of type 11
      // has 520, and the rest have 0.
      EXPECT_EQ(p["flags"], id == 1 ? 1 : (type == 11 ? 520 : 0)) << p["name"];
      // Index and target come together, on properties of type 11 and on no others. Code that reads
      // these keys checks for them first, because indexing a const json object with an absent key
      // is undefined.
      EXPECT_EQ(p.contains("index"), type == 11) << p["name"];
      EXPECT_EQ(p.contains("target"), type == 11) << p["name"];
      if (type == 11) {
        const std::string name = p["name"];
        // The length check asks for something in front of the suffix: gameId passes, a bare Id
        // does not.
        EXPECT_TRUE(name.size() > 2 && name.ends_with("Id")) << name;
        EXPECT_TRUE(names.contains(p["target"].get<std::string>())) << p["target"];
      }
      if (type == 8) {
        // A missing nullable key counts as false, so a property of type 8 must state it
        // explicitly.
        EXPECT_TRUE(p.value("nullable", false)) << p["name"];
      }
    }
    // After the loop this is the highest live id. It may lie below the recorded last id, as in
    // X01PlayerModel with 11 and 13, but never above it.
    EXPECT_LE(previous, e["lastPropertyId"]["id"].get<int>());
  }
  // The counts add up to 1328 properties. Comparing whole maps also fails on a type number that is
  // not listed here. Adding a property means raising its type's count, and for type 11 the index
  // totals as well.
  const std::map<int, int> expected = {{1, 19},  {6, 675},  {8, 143}, {9, 239},
                                       {10, 25}, {11, 199}, {27, 17}, {30, 11}};
  EXPECT_EQ(byType, expected);
}

// Collects index ids entity by entity in property order and expects 1 to 199 without a gap. An
// indexed property inserted in the middle with the next free index id would break this order.
TEST(SchemaDescription, IndexesRunInSchemaOrder) {
  std::vector<int> ids;
  for (const auto& e : description()["entities"]) {
    for (const auto& p : e["properties"]) {
      if (p.contains("index")) ids.push_back(p["index"]["id"]);
    }
  }
  // The same number as the count of type 11 above, since those are the properties that carry an
  // index.
  ASSERT_EQ(ids.size(), 199u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i) + 1);
  EXPECT_EQ(propertyIds(entity("CricketGameModel"))[7], 8);
  // The first index of the whole schema sits here, so the entity before this one,
  // AppSettingsModel, has none.
  EXPECT_EQ(entity("CricketGameModel")["properties"][7]["index"]["id"], 1);
  const auto& last = entity("AtcBotPlayerModel")["properties"].back();
  EXPECT_EQ(last["name"], "gameId");
  EXPECT_EQ(last["index"]["id"], 199);
  // The recorded last index must be the one on the final property of the final entity, by uid as
  // well as by id.
  EXPECT_EQ(last["index"]["uid"], description()["lastIndexId"]["uid"]);
}

// Works out which ids are missing in each entity and compares them with a fixed list. Retired ids
// must stay unused, because existing stores may still hold data written under them.
TEST(SchemaDescription, RetiredIdsLeaveGapsAndKeepLastPropertyId) {
  const std::map<std::string, std::vector<int>> retired = {
      {"AppSettingsModel", {7, 8, 9}},    {"X01PlayerModel", {12, 13}},
      {"X01PlayerAggStatsModel", {23}},   {"X01TeamAggStatsModel", {23}},
      {"X01PlayerLegsStatsModel", {20}},  {"X01TeamLegsStatsModel", {20}},
      {"X01PlayerMatchStatsModel", {19}}, {"X01TeamMatchStatsModel", {19}},
      {"X01PlayerSetsStatsModel", {19}},  {"X01TeamSetsStatsModel", {19}}};
  for (const auto& e : description()["entities"]) {
    const std::string name = e["name"];
    SCOPED_TRACE(name);
    const int last = e["lastPropertyId"]["id"];
    const auto ids = propertyIds(e);
    std::vector<int> gaps;
    // Walks from 1 to the last id ever given. AppSettingsModel has live ids 1 to 6 and 10, so the
    // walk yields 7, 8 and 9.
    for (int id = 1; id <= last; ++id) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) gaps.push_back(id);
    }
    const auto it = retired.find(name);
    // An entity absent from the list must have no gaps, so dropping a property anywhere else fails
    // until its id is entered above.
    EXPECT_EQ(gaps, it == retired.end() ? std::vector<int>{} : it->second);
    // The uids can be compared only while the last property is still live. Otherwise the uid
    // survives in lastPropertyId alone, and the final property in the list is a different one.
    if (ids.back() == last) {
      EXPECT_EQ(e["lastPropertyId"]["uid"], e["properties"].back()["uid"]);
    }
  }
  const auto& player = entity("X01PlayerModel");
  EXPECT_EQ(player["lastPropertyId"]["id"], 13);
  EXPECT_EQ(player["properties"].back()["id"], 11);
  // Position 6 holds id 10 because three ids before it are retired, which shows why a position
  // must not be computed from an id.
  EXPECT_EQ(entity("AppSettingsModel")["properties"][6]["name"], "showTutorial");
  EXPECT_EQ(entity("AppSettingsModel")["properties"][6]["id"], 10);
}

// Pins the two many-to-many relations exactly, then follows each backlink to its source entity and
// checks that something there really points back.
TEST(SchemaDescription, RelationsAndBacklinksPointAtTheirEntities) {
  const auto& d = description();
  const auto& player = entity("PlayerModel");
  ASSERT_EQ(player["relations"].size(), 1u);
  // Comparing whole objects also rejects extra or missing keys. The outer parentheses keep the
  // macro from splitting its argument at the commas inside the braces.
  EXPECT_EQ(player["relations"][0],
            (json{{"id", 1}, {"uid", 3396041116664477690ull}, {"name", "team"}, {"target", "TeamModel"}}));
  const auto& team = entity("AtcTeamModel");
  ASSERT_EQ(team["relations"].size(), 1u);
  EXPECT_EQ(
      team["relations"][0],
      (json{{"id", 2}, {"uid", 4359309049753925985ull}, {"name", "players"}, {"target", "AtcPlayerModel"}}));
  EXPECT_EQ(entity("TeamModel")["uid"], 1479022841527336961ull);
  EXPECT_EQ(entity("AtcPlayerModel")["uid"], 3509330488115777317ull);

  int relations = 0;
  int backlinks = 0;
  int withoutBacklinks = 0;
  for (const auto& e : d["entities"]) {
    relations += static_cast<int>(e["relations"].size());
    backlinks += static_cast<int>(e["backlinks"].size());
    if (e["backlinks"].empty()) ++withoutBacklinks;
    for (const auto& b : e["backlinks"]) {
      SCOPED_TRACE(e["name"].get<std::string>() + "." + b["name"].get<std::string>());
      // A source entity that does not exist makes this call throw, which fails the test.
      const auto& source = entity(b["sourceEntity"]);
      const std::string field = b["sourceField"];
      bool found = false;
      // A backlink may rest on either of two things. For a source field called user, this loop
      // looks for a property userId of type 11 that targets the current entity; the next loop
      // looks for a relation named user with that target.
      for (const auto& p : source["properties"]) {
        if (p["name"] == field + "Id") found = p["type"] == 11 && p["target"] == e["name"];
      }
      for (const auto& r : source["relations"]) {
        if (r["name"] == field) found = r["target"] == e["name"];
      }
      // Stays false when the field is missing from the source as well as when it exists but
      // targets another entity.
      EXPECT_TRUE(found);
    }
  }
  EXPECT_EQ(relations, 2);
  EXPECT_EQ(backlinks, 50);
  // With 165 entities, 31 remain, and these share the 50 backlinks.
  EXPECT_EQ(withoutBacklinks, 134);
  // The last relation is the one on AtcTeamModel checked above, so both places must carry the same
  // uid.
  EXPECT_EQ(d["lastRelationId"], (json{{"id", 2}, {"uid", 4359309049753925985ull}}));
  EXPECT_EQ(d["lastEntityId"], (json{{"id", 165}, {"uid", 7751884082676348869ull}}));
  // The recorded last entity id has to belong to the entity at the end of the list.
  EXPECT_EQ(d["entities"].back()["uid"], 7751884082676348869ull);
}

// Gathers the uids of entities, properties, indexes and relations into one list, because they must
// be distinct across all kinds and not just within one.
TEST(SchemaDescription, UidsAreDistinctPositiveAndKeepTheirGivenValues) {
  std::vector<std::uint64_t> uids;
  for (const auto& e : description()["entities"]) {
    uids.push_back(e["uid"]);
    for (const auto& p : e["properties"]) {
      uids.push_back(p["uid"]);
      if (p.contains("index")) uids.push_back(p["index"]["uid"]);
    }
    for (const auto& r : e["relations"]) uids.push_back(r["uid"]);
    // When the last property is retired, its uid appears nowhere else and must still count as
    // taken. When it is live, its uid was collected in the loop above, and adding it again would
    // look like a duplicate.
    if (e["properties"].back()["id"] != e["lastPropertyId"]["id"]) uids.push_back(e["lastPropertyId"]["uid"]);
  }
  // Made up of 165 entities, 1328 properties, 199 indexes, 2 relations and 1 retired last
  // property, the one of X01PlayerModel.
  ASSERT_EQ(uids.size(), 1695u);
  const std::set<std::uint64_t> distinct(uids.begin(), uids.end());
  // The set drops repeated values, so equal sizes mean that no uid occurs twice.
  EXPECT_EQ(distinct.size(), uids.size());
  for (const auto uid : uids) {
    EXPECT_GE(uid, 1u);
    // Keeps each uid within the positive range of a signed 64-bit integer.
    EXPECT_LE(uid, static_cast<std::uint64_t>(INT64_MAX));
  }

  const auto& settings = entity("AppSettingsModel");
  // These values are written out instead of derived, so a regenerated description that hands out
  // new uids fails here even if it is consistent in itself.
  EXPECT_EQ(settings["uid"], 8490082057392390657ull);
  EXPECT_EQ(settings["lastPropertyId"], (json{{"id", 10}, {"uid", 6368524954879847100ull}}));
  // Listed by position, not by id: the seventh value belongs to property 10 and therefore equals
  // the lastPropertyId uid above.
  const std::vector<std::uint64_t> given = {
      4477407747374786597ull, 1238248636113533116ull, 6658332014217340204ull, 3654089461987590705ull,
      7749259933509928169ull, 6941372469315009870ull, 6368524954879847100ull};
  for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(settings["properties"][i]["uid"], given[i]);
}

}  // namespace
}  // namespace qv
