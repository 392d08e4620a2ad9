// The generated schema records, store model and query properties agree with the schema description.
#include "store/schema/store_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "store/schema/query_properties.h"
#include "store/schema/store_schema_entities.h"

namespace qv {
namespace {

using nlohmann::json;
using objectstore::EntitySchema;
using objectstore::SchemaId;

// Loaded once on first use and shared by the checks here; a missing or malformed file throws in
// the test that asks for it.
const json& description() {
  static const json model = [] {
    std::ifstream in(QV_STORE_MODEL_JSON);
    return json::parse(in);
  }();
  return model;
}

// Reads just the id and uid keys and ignores others, so it serves entities, properties, indexes,
// relations and lastPropertyId alike.
SchemaId idOf(const json& j) { return {j["id"].get<std::uint32_t>(), j["uid"].get<std::uint64_t>()}; }

// Walks the generated records and the description in step, so order counts as well as content.
// Each list's size is asserted before its elements are indexed.
TEST(StoreModel, SchemaRecordsMatchTheDescription) {
  const auto& entities = storeSchemaEntities();
  const auto& d = description()["entities"];
  ASSERT_EQ(entities.size(), d.size());
  for (std::size_t i = 0; i < d.size(); ++i) {
    const EntitySchema& e = entities[i];
    const json& j = d[i];
    SCOPED_TRACE(j["name"].get<std::string>());
    EXPECT_EQ(e.id, idOf(j));
    EXPECT_EQ(e.name, j["name"]);
    EXPECT_EQ(e.lastPropertyId, idOf(j["lastPropertyId"]));
    ASSERT_EQ(e.properties.size(), j["properties"].size());
    for (std::size_t k = 0; k < e.properties.size(); ++k) {
      const auto& p = e.properties[k];
      const auto& jp = j["properties"][k];
      EXPECT_EQ(p.id, idOf(jp));
      EXPECT_EQ(p.name, jp["name"]);
      EXPECT_EQ(static_cast<int>(p.type), jp["type"].get<int>());
      EXPECT_EQ(p.flags, jp["flags"].get<std::uint32_t>());
      // Presence is compared first, so an index found on one side only is reported without
      // dereferencing an empty optional.
      EXPECT_EQ(p.indexId.has_value(), jp.contains("index"));
      if (p.indexId) {
        EXPECT_EQ(*p.indexId, idOf(jp["index"]));
      }
      // An absent target becomes an empty text on both sides, so one comparison covers presence
      // and name.
      EXPECT_EQ(p.relationTarget.value_or(""), jp.value("target", ""));
    }
    ASSERT_EQ(e.relations.size(), j["relations"].size());
    for (std::size_t k = 0; k < e.relations.size(); ++k) {
      const auto& jr = j["relations"][k];
      EXPECT_EQ(e.relations[k].id, idOf(jr));
      EXPECT_EQ(e.relations[k].name, jr["name"]);
      // Entity ids run from 1 without gaps, so id n sits at position n - 1: TeamModel, id 36, is
      // at 35. The lookup has no bounds check and relies on that numbering.
      const auto& target = storeSchemaEntities()[e.relations[k].targetId.id - 1];
      EXPECT_EQ(target.name, jr["target"]);
      EXPECT_EQ(target.id, e.relations[k].targetId);
    }
    ASSERT_EQ(e.backlinks.size(), j["backlinks"].size());
    for (std::size_t k = 0; k < e.backlinks.size(); ++k) {
      EXPECT_EQ(e.backlinks[k].name, j["backlinks"][k]["name"]);
      EXPECT_EQ(e.backlinks[k].sourceEntity, j["backlinks"][k]["sourceEntity"]);
      EXPECT_EQ(e.backlinks[k].sourceField, j["backlinks"][k]["sourceField"]);
    }
  }
  // Each call must hand out the same list, not an equal copy, so that references into it remain
  // usable.
  EXPECT_EQ(&storeSchemaEntities(), &entities);
}

TEST(StoreModel, HoldsTheSchemaAndOneBindingPerEntity) {
  const StoreModel model = buildStoreModel();
  EXPECT_EQ(model.schema.entities, storeSchemaEntities());
  EXPECT_EQ(model.schema.lastEntityId, (SchemaId{165, 7751884082676348869ull}));
  EXPECT_EQ(model.schema.lastIndexId, (SchemaId{199, 2318394392484529453ull}));
  EXPECT_EQ(model.schema.lastRelationId, (SchemaId{2, 4359309049753925985ull}));
  ASSERT_EQ(model.bindings.size(), 165u);
  // One slot more than there are entities lets the id serve as the index; slot 0 stays unused.
  std::vector<bool> seen(166, false);
  for (const auto& [type, binding] : model.bindings) {
    ASSERT_GE(binding.entityId, 1u);
    ASSERT_LE(binding.entityId, 165u);
    // With 165 bindings, ids limited to 1 to 165 and no repeats, each entity must have exactly one
    // binding.
    EXPECT_FALSE(seen[binding.entityId]);
    seen[binding.entityId] = true;
  }
  EXPECT_EQ(model.binding<AppSettingsModel>()->model, storeSchemaEntities()[0]);
  EXPECT_EQ(model.binding<AtcBotPlayerModel>()->model, storeSchemaEntities()[164]);
  EXPECT_EQ(model.binding<X01PlayerModel>()->model.lastPropertyId.id, 13u);
  // Building the model a second time must give an equal schema.
  EXPECT_EQ(buildStoreModel().schema, model.schema);
}

// Pairs a query handle's property and entity id with the name and id expected of it. The pointer
// is borrowed from the handle, which has to outlive the case.
struct HandleCase {
  const objectstore::PropertySchema* property;
  std::uint32_t entityId;
  const char* name;
  std::uint32_t id;
};

// The sample includes relation handles, whose stored name differs from the accessor: user() stands
// for userId and game() for gameId.
TEST(QueryProperties, StandForTheirStoredProperty) {
  const std::vector<HandleCase> cases = {
      {&PlayerModelQuery::id().property(), PlayerModelQuery::id().entityId(), "id", 1},
      {&PlayerModelQuery::name().property(), PlayerModelQuery::name().entityId(), "name", 3},
      {&PlayerModelQuery::user().property(), PlayerModelQuery::user().entityId(), "userId", 5},
      {&TeamModelQuery::user().property(), TeamModelQuery::user().entityId(), "userId", 4},
      {&UserModelQuery::name().property(), UserModelQuery::name().entityId(), "name", 3},
      {&AtcGameModelQuery::date().property(), AtcGameModelQuery::date().entityId(), "date", 7},
      {&AtcGameModelQuery::user().property(), AtcGameModelQuery::user().entityId(), "userId", 8},
      {&X01GameModelQuery::gameStatus().property(), X01GameModelQuery::gameStatus().entityId(), "gameStatus",
       3},
      {&X01PlayerModelQuery::game().property(), X01PlayerModelQuery::game().entityId(), "gameId", 7},
      {&X01PlayerAggStatsModelQuery::gamePoints().property(),
       X01PlayerAggStatsModelQuery::gamePoints().entityId(), "gamePoints", 12},
      {&X01TeamAggStatsModelQuery::user().property(), X01TeamAggStatsModelQuery::user().entityId(), "userId",
       14},
      {&CricketTeamModelQuery::game().property(), CricketTeamModelQuery::game().entityId(), "gameId", 7},
      {&CricketPlayerAggStatsModelQuery::gameUid().property(),
       CricketPlayerAggStatsModelQuery::gameUid().entityId(), "gameUid", 10},
      {&CricketTeamAggStatsModelQuery::date().property(), CricketTeamAggStatsModelQuery::date().entityId(),
       "date", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.property->name, c.name);
    EXPECT_EQ(c.property->id.id, c.id);
    // Uses the handle's entity id to find the schema record and compares the whole property. A
    // handle tied to the wrong entity fails even when name and id happen to match, as long as the
    // records differ elsewhere.
    EXPECT_EQ(*storeSchemaEntities()[c.entityId - 1].property(c.id), *c.property);
  }
  // A many-to-many relation has no property of its own, so its handle is checked apart: it leads
  // from entity 35, PlayerModel, to entity 36, TeamModel.
  const auto& team = PlayerModelQuery::team();
  EXPECT_EQ(team.entityId(), 35u);
  EXPECT_EQ(team.relation().name, "team");
  EXPECT_EQ(team.relation().id.id, 1u);
  EXPECT_EQ(team.relation().targetId.id, 36u);
}

// Eight threads may ask for the same handle at once, and each must receive the same address, also
// when it is created during the test.
TEST(QueryProperties, AreMadeOnceForAllThreads) {
  std::vector<const void*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Each thread writes only its own element and the vector is never resized, so no lock is
    // needed. The index is captured by value because the loop goes on changing it.
    threads.emplace_back([&seen, i] { seen[i] = &X01GameModelQuery::date(); });
  }
  // Joining makes the threads' writes visible here, and destroying a thread that is still joinable
  // would end the program.
  for (auto& t : threads) t.join();
  for (const void* p : seen) EXPECT_EQ(p, &X01GameModelQuery::date());
}

}  // namespace
}  // namespace qv
