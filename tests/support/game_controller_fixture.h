#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "domain/user.h"
#include "domain/value/clock.h"
#include "domain/value/date_time.h"
#include "domain/value/random_source.h"
#include "engines/controllers/save_completer.h"
#include "engines/match/participant_lineup.h"
#include "platform/controller/controller_observer.h"
#include "platform/controller/notice_channel.h"
#include "platform/objectstore/store.h"
#include "repositories/frame/page_query.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_config_store.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/damaged_row.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/stored_form.h"
#include "tests/support/stores_for_later.h"
#include "tests/support/temp_home.h"

namespace qv::testing {

// The `kTypeName` of the alternative a notice or bus event holds.
template <class Variant>
std::string typeNameOf(const Variant& variant) {
  return std::string(std::visit([](const auto& v) { return std::decay_t<decltype(v)>::kTypeName; }, variant));
}

// Records the type of every controller whose handler failed.
class RecordingObserver final : public ControllerObserver {
 public:
  void onError(const ControllerBase& controller, std::exception_ptr) override {
    errors.push_back(std::string(controller.typeName()));
  }
  std::vector<std::string> errors;
};

// One game controller with everything around it: a manual scheduler and clock, the app bus, the
// notice channel, a real store on a temporary folder behind the game's repositories, preferences in
// a temporary file. Notices (with their sender) and bus events are journalled as delivered.
//
// `F` is the game's controller family (GameController's) with Controller, Games (a controllable
// games repository) over GamesImpl, the PlayerAggStats and TeamAggStats store models,
// ParticipantsAdded and SettingsChanged (the set-up events), kStoreFolder and storedForm(game) (the
// map form without what the store does not keep). The test builds its controller with its own
// services and hands it to adopt().
template <class F>
class GameControllerFixture : public ::testing::Test {
 protected:
  using Controller = typename F::Controller;
  using Game = typename Controller::Game;
  using Participant = typename Controller::Participant;
  using State = typename Controller::State;
  using Event = typename Controller::EventType;
  using Notice = typename Controller::UiChannel::Notice;

  GameControllerFixture() {
    ensureQtApplication();
    db = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = matchStoreFolder(F::kStoreFolder)}));
    holder->setStore(db);
    UserModel row({.uid = generateUid(), .name = "default_user"});
    db->runInTransaction(objectstore::TxMode::write, [&] { db->box<UserModel>().put(row); });
    user = User({.name = row.name, .id = row.id, .uid = row.uid});
    games = std::make_shared<typename F::Games>(std::make_shared<typename F::GamesImpl>(holder));
    const auto prefs = QString::fromStdString((makeTempDir("prefs") / "prefs.ini").string());
    config = std::make_shared<GameConfigStoreImpl>(
        [prefs] { return std::make_unique<QSettings>(prefs, QSettings::IniFormat); });
    subscriptions.push_back(
        bus->listen([this](const AppBusEvent& e) { journal.push_back("bus:" + typeNameOf(e)); }));
    subscriptions.push_back(channel->listen([this](const Notice& n, NoticeSender sender) {
      notices.push_back(n);
      journal.push_back("ui:" + typeNameOf(n));
      if (sender != controller.get()) ++foreignNotices;
    }));
  }

  ~GameControllerFixture() override {
    if (controller) controller->close();
    setControllerObserver(nullptr);
  }

  // Closes the controller the test drove so far and drives `made` instead, recording its states.
  Controller& adopt(std::unique_ptr<Controller> made) {
    if (controller) controller->close();
    controller = std::move(made);
    subscriptions.push_back(controller->subscribe([this](const State& s) { states.push_back(s); }));
    return *controller;
  }

  void settle() { scheduler->settle(); }
  bool settleUntil(const std::function<bool()>& done) { return scheduler->settleUntil(done); }
  void send(Event event) {
    controller->add(std::move(event));
    settle();
  }
  const State& state() const { return controller->state(); }
  const Game& game() const { return controller->state().game; }
  const Participant& participant(const std::string& uid) const { return game()->participants.at(uid); }

  void startMatch(const typename Controller::Settings& settings,
                  std::vector<ParticipantChoice<Participant>> participants) {
    send(typename F::ParticipantsAdded{std::move(participants)});
    send(typename F::SettingsChanged{settings});
    send(typename F::MatchStartRequested{});
  }

  std::shared_ptr<SaveCompleter> save() {
    auto completer = std::make_shared<SaveCompleter>();
    send(typename F::SaveRequested{user, completer});
    if (!settleUntil([&] { return completer->isCompleted(); })) {
      ADD_FAILURE() << "the save never answered";
      completer->complete(false);
    }
    return completer;
  }

  std::optional<Game> stored(std::int64_t id) const { return games->findById(id).result(); }
  std::int64_t count() const { return games->count(CountQuery{}, user).result(); }

  // The stored game equals `played` up to what the store does not keep.
  void expectStored(const Game& played) const {
    const auto read = stored(played->id);
    ASSERT_TRUE(read) << "game " << played->id << " is not stored";
    EXPECT_EQ(F::storedForm(*read), F::storedForm(played));
  }

  // "participant uid: matches won" of every aggregated row of the game, players then teams.
  std::vector<std::string> statisticsRows(const Game& of) const {
    std::vector<std::string> rows;
    for (const auto& row : db->box<typename F::PlayerAggStats>().getAll()) {
      if (row.gameUid == of->uid) rows.push_back(row.playerUid + ": " + std::to_string(row.matchesWon));
    }
    for (const auto& row : db->box<typename F::TeamAggStats>().getAll()) {
      if (row.gameUid == of->uid) rows.push_back(row.teamUid + ": " + std::to_string(row.matchesWon));
    }
    return rows;
  }
  // What statisticsRows must hold for a saved game: players, then team members, then teams; no bots.
  static std::vector<std::string> expectedRows(const Game& of) {
    std::vector<std::string> players;
    std::vector<std::string> teams;
    auto row = [](const std::string& uid, const auto& s) {
      return uid + ": " + std::to_string(s->matchStats->matchesWon);
    };
    for (const auto& [uid, p] : of->participants) {
      if (p.player()) players.push_back(row(uid, p.gameStatistics()));
    }
    for (const auto& [uid, p] : of->participants) {
      if (const auto* team = p.team()) {
        for (const auto& member : (*team)->players)
          players.push_back(row(member->uid, member->gameStatistics));
        teams.push_back(row(uid, p.gameStatistics()));
      }
    }
    players.insert(players.end(), teams.begin(), teams.end());
    return players;
  }

  // Makes the store refuse the statistics of `of` from now on: one of its players' rows is damaged
  // as a flipped byte would damage it, so the next write of the game's statistics fails.
  void damageStatisticsOf(const Game& of) {
    using Row = typename F::PlayerAggStats;
    std::int64_t id = 0;
    for (const auto& row : db->box<Row>().getAll()) {
      if (row.gameUid == of->uid) id = row.id;
    }
    ASSERT_NE(id, 0) << "the game has no statistics row";
    damageStoredRow(*db, db->box<Row>().entityId(), id);
  }

  std::ptrdiff_t journalIndex(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) - journal.begin();
  }
  std::ptrdiff_t journalCount(const std::string& entry) const {
    return std::count(journal.begin(), journal.end(), entry);
  }

  std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>();
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>(scheduler);
  std::shared_ptr<typename Controller::UiChannel> channel =
      std::make_shared<typename Controller::UiChannel>(scheduler);
  // Millisecond dates, as the store keeps them.
  ManualClock clock{DateTime::local(2026, 12, 17, 10, 0, 0).microsecondsSinceEpoch()};
  ScopedDefaultClock useClock{clock};
  std::shared_ptr<objectstore::Store> db;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  std::shared_ptr<typename F::Games> games;
  std::shared_ptr<GameConfigStoreImpl> config;
  SeededRandom seeded{11};
  User user{User::Args{.name = ""}};
  std::unique_ptr<Controller> controller;
  std::vector<Subscription> subscriptions;
  std::vector<std::string> journal;
  std::vector<Notice> notices;
  std::vector<State> states;
  int foreignNotices = 0;
};

}  // namespace qv::testing
