/*
 * Checks the app's service registrations against a JSON table kept with the tests: the order in
 * the code, the app's own table, and what registerServices puts into a locator. The rows listed as
 * folded or pending are taken out of the expected table before that last comparison. Two tests
 * drive RegistrationPlan alone with small local types, to show that it sorts rows and refuses
 * unlisted or repeated ones. The last test sets a real store in a temporary directory and resolves
 * a list of services, then compares pairs of lookups to tell shared services from those made anew.
 */
#include "app/startup/service_registrations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/locator_type_names.h"
#include "app/startup/registration_order.h"
#include "app/startup/registration_plan.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/controllers/x01_game_ui_channel.h"
#include "participants/player_form_controller.h"
#include "participants/players_table_controller.h"
#include "participants/team_form_controller.h"
#include "participants/teams_table_controller.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/database_holder.h"
#include "store/schema/store_model.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

const char* kindName(RegistrationKind kind) {
  // Any kind but factory is written as lazySingleton, the same split that tableRows makes when it
  // reads a row.
  return kind == RegistrationKind::factory ? "factory" : "lazySingleton";
}

nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  // Without this check an unreadable file would surface as a JSON parse error that does not name
  // the path.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return nlohmann::json::parse(in);
}

// A registration table: the app's own, from which the code's order is written out, or the one the
// tests expect, kept apart so that a reordered or renamed row fails.
std::vector<Registration> tableRows(const std::filesystem::path& path = QV_TEST_DATA_DIR
                                    "/registration_order.json") {
  std::vector<Registration> rows;
  for (const auto& row : readJson(path)) {
    const std::string kind = row.at("kind");
    // at() throws when a row lacks its type or kind, so an incomplete row stops the test instead
    // of passing as an empty name.
    rows.push_back(
        {row.at("type"), kind == "factory" ? RegistrationKind::factory : RegistrationKind::lazySingleton});
  }
  return rows;
}

// One line per row, such as "  X01GameController (factory)", so that a failed comparison can be
// read row by row.
std::string listed(const std::vector<Registration>& rows) {
  std::string text;
  for (const Registration& row : rows) text += "  " + row.typeName + " (" + kindName(row.kind) + ")\n";
  return text;
}

TEST(ServiceRegistrationsTest, TheOrderOfTheCodeIsTheTables) {
  const std::vector<Registration> expected = tableRows();
  // Stops the test on different lengths, since the loop below uses one index for both lists.
  ASSERT_EQ(kRegistrationOrder.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Rows are counted from 1 in the message, so index 0 is reported as row 1.
    EXPECT_EQ(kRegistrationOrder[i], expected[i].typeName) << "row " << i + 1;
  }
  // Compares the kinds as well, which the loop above leaves out because kRegistrationOrder holds
  // names alone.
  EXPECT_EQ(tableRows(QV_STARTUP_DIR "/registration_table.json"), expected)
      << "the app's table:\n"
      << listed(tableRows(QV_STARTUP_DIR "/registration_table.json"));
}

// Every row is registered, folded into another service, or pending (registered by a part of the app
// still to come); the registered ones come in the table's order with the table's kind.
TEST(ServiceRegistrationsTest, TheLocatorHoldsTheTableLessFoldedAndPendingRows) {
  const std::vector<Registration> table = tableRows();
  const nlohmann::json notRegistered = readJson(QV_STARTUP_DIR "/registrations_folded.json");
  std::map<std::string, std::string> folded;  // type -> service it is folded into
  std::set<std::string> pending;
  for (const auto& row : notRegistered.at("folded")) {
    // emplace reports false for a key that is already there, which is how a type listed twice is
    // found. The first entry stays in the map.
    EXPECT_TRUE(folded.emplace(row.at("type"), row.at("into")).second) << row.at("type") << " folded twice";
  }
  for (const auto& row : notRegistered.at("pending")) {
    EXPECT_TRUE(pending.insert(row.at("type")).second) << row.at("type") << " pending twice";
    // Relies on folded being filled completely by the loop above.
    EXPECT_FALSE(folded.contains(row.at("type"))) << row.at("type") << " both folded and pending";
  }
  std::set<std::string> inTable;
  for (const Registration& row : table) inTable.insert(row.typeName);
  for (const std::string& type : pending)
    EXPECT_TRUE(inTable.contains(type)) << type << " is pending but not in the table";
  // The target of a fold must itself be in the table and not be folded. With A folded into B and B
  // into C, the row for A fails, so chains are not accepted.
  for (const auto& [type, into] : folded) {
    EXPECT_TRUE(inTable.contains(type)) << type << " is folded but not in the table";
    EXPECT_TRUE(inTable.contains(into) && !folded.contains(into))
        << type << " is folded into " << into << ", which is no registered row";
  }

  // Filtering keeps the table's order, and the comparison with the locator depends on it.
  std::vector<Registration> expected;
  for (const Registration& row : table)
    if (!folded.contains(row.typeName) && !pending.contains(row.typeName)) expected.push_back(row);
  ServiceLocator locator;
  registerServices(locator);
  EXPECT_EQ(locator.registrations(), expected) << "registered:\n"
                                               << listed(locator.registrations()) << "expected:\n"
                                               << listed(expected);
}

// These local types borrow names that the table lists. The plan places a type by its kTypeName, so
// the real classes are not needed here.
struct FirstRow {
  static constexpr std::string_view kTypeName = "AtcGameSettingsEntityMapper";
};
struct LastRow {
  static constexpr std::string_view kTypeName = "X01GameController";
};
// A name the table does not have, used for the refusal below.
struct Stray {
  static constexpr std::string_view kTypeName = "Stray";
};

TEST(RegistrationPlanTest, RegistersInTheTablesOrderWhateverOrderRowsAreAddedIn) {
  RegistrationPlan plan;
  // Added in reverse of the expected order. The expected rows also show the kinds: addStateless
  // registers a factory, addLazySingleton a lazySingleton.
  plan.addStateless<LastRow>();
  plan.addLazySingleton<FirstRow>([](ServiceLocator&) { return std::make_shared<FirstRow>(); });
  ServiceLocator locator;
  plan.registerInto(locator);
  const std::vector<Registration> expected = {
      {"AtcGameSettingsEntityMapper", RegistrationKind::lazySingleton},
      {"X01GameController", RegistrationKind::factory}};
  EXPECT_EQ(locator.registrations(), expected);
}

TEST(RegistrationPlanTest, RefusesATypeTheTableDoesNotListAndATypeAddedTwice) {
  RegistrationPlan plan;
  // An unlisted type is refused as soon as it is added, while a repeated one passes here and is
  // refused by registerInto. The two further adds stand outside any EXPECT_THROW, so a throw from
  // them would fail the test.
  EXPECT_THROW(plan.addStateless<Stray>(), LocatorError);
  plan.addStateless<LastRow>();
  plan.addStateless<LastRow>();
  ServiceLocator locator;
  EXPECT_THROW(plan.registerInto(locator), LocatorError);
}

// Hides the service's type behind a function, so that lookups of different types fit into one
// vector.
struct Lookup {
  const char* type;
  std::function<bool(ServiceLocator&)> resolve;
};

template <typename T>
Lookup lookup() {
  // The name is kept as a bare pointer and read as a C string, so it must outlive the Lookup and
  // end in a zero character.
  return {LocatorTypeName<T>::value.data(), [](ServiceLocator& l) { return l.get<T>() != nullptr; }};
}

// A lookup that throws names a dependency that is missing or registered under the wrong type.
TEST(ServiceRegistrationsTest, TheGameServicesResolveOverARealStore) {
  testing::ensureQtApplication();
  ServiceLocator locator;
  // The holder that takes the store comes from the locator itself, so registration goes first. The
  // store is then set before any of the listed services is resolved.
  registerServices(locator);
  objectstore::StoreOptions options;
  options.directory = testing::makeTempDir("registrations").string();
  locator.get<DatabaseHolderContract>()->setStore(objectstore::Store::open(buildStoreModel(), options));

  const std::vector<Lookup> lookups = {
      lookup<RandomSource>(),
      lookup<X01DartThrower>(),
      lookup<PlayX01BotVisit>(),
      lookup<X01GameUiChannel>(),
      lookup<X01PlayerAggStatsRepository>(),
      lookup<X01TeamAggStatsRepository>(),
      lookup<X01GamesRepository>(),
      lookup<SaveX01PlayersStatisticsUseCase>(),
      lookup<GetX01PlayersStatisticsUseCase>(),
      lookup<CountX01PlayersStatisticsUseCase>(),
      lookup<DeleteX01PlayersStatisticsUseCase>(),
      lookup<DeleteAllX01PlayersStatisticsUseCase>(),
      lookup<SaveX01TeamsStatisticsUseCase>(),
      lookup<GetX01TeamsStatisticsUseCase>(),
      lookup<CountX01TeamsStatisticsUseCase>(),
      lookup<DeleteX01TeamsStatisticsUseCase>(),
      lookup<DeleteAllX01TeamsStatisticsUseCase>(),
      lookup<SaveX01GameUseCase>(),
      lookup<GetX01GamesUseCase>(),
      lookup<CountX01GamesUseCase>(),
      lookup<DeleteX01GamesUseCase>(),
      lookup<DeleteAllX01GamesUseCase>(),
      lookup<X01GameController>(),
      lookup<CricketGameUiChannel>(),
      lookup<PlayCricketBotRound>(),
      lookup<CricketGameController>(),
      lookup<PlayersTableController>(),
      lookup<TeamsTableController>(),
      lookup<PlayerFormController>(),
      lookup<TeamFormController>(),
      lookup<GetTeamPlayersUseCase>(),
  };
  for (const Lookup& entry : lookups) {
    SCOPED_TRACE(entry.type);
    bool resolved = false;
    // After a throw, resolved is still false, so both checks fail under the trace that names the
    // type, and the loop goes on to the remaining services.
    EXPECT_NO_THROW(resolved = entry.resolve(locator));
    EXPECT_TRUE(resolved);
  }
  // The same pointer from two lookups shows a shared instance, and different pointers show a new
  // one per lookup. Both results are alive during the comparison, so two separate instances cannot
  // have the same address.
  EXPECT_EQ(locator.get<X01GameUiChannel>(), locator.get<X01GameUiChannel>())
      << "one channel for all screens";
  EXPECT_EQ(locator.get<CricketGameUiChannel>(), locator.get<CricketGameUiChannel>());
  EXPECT_NE(locator.get<CricketGameController>(), locator.get<CricketGameController>()) << "one per match";
  EXPECT_EQ(locator.get<X01GamesRepository>(), locator.get<X01GamesRepository>());
  EXPECT_EQ(locator.get<PlayersRepository>(), locator.get<PlayersRepository>());
  EXPECT_NE(locator.get<PlayersTableController>(), locator.get<PlayersTableController>()) << "one per screen";
}

}  // namespace
}  // namespace qv
