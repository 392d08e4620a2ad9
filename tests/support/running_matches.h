#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "platform/locator/service_locator.h"
#include "tests/support/qt_test_app.h"

namespace qv::testing {

// A match of Ann against Bob going on on a new controller of the app's own (from the service
// locator), as its match route takes it: the route, the name of its page, the route's extra and the
// controller's close, for when the test is done with it.
struct RunningMatch {
  QString route;
  QString pageName;
  QVariant extra;
  std::function<void()> close;
};

template <class Controller, class... Events>
RunningMatch runningMatch(const char* route, const char* pageName, Events... events) {
  const std::shared_ptr<Controller> controller = serviceLocator().get<Controller>();
  (controller->add(std::move(events)), ...);
  waitUntil([&] { return controller->state().game->status == GameStatus::onGoing; });
  return {QString::fromLatin1(route), QString::fromLatin1(pageName), QVariant::fromValue(controller),
          [controller] { controller->close(); }};
}

inline RunningMatch runningX01Match() {
  X01ParticipantsAdded added;
  for (const char* name : {"Ann", "Bob"})
    added.participants.emplace_back(IX01Participant(X01Player(X01Player::Args{.name = std::string(name)})));
  return runningMatch<X01GameController>(
      "X01Match", "x01MatchPage", std::move(added),
      X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.points = 301})}, X01MatchStartRequested{});
}

inline RunningMatch runningCricketMatch() {
  CricketParticipantAdded added;
  for (const char* name : {"Ann", "Bob"})
    added.picked.emplace_back(
        ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = std::string(name)})));
  return runningMatch<CricketGameController>("CricketMatch", "cricketMatchPage", std::move(added),
                                             CricketMatchStartRequested{});
}

inline RunningMatch runningAtcMatch() {
  std::vector<IAtcParticipant> players;
  for (const char* name : {"Ann", "Bob"})
    players.emplace_back(AtcPlayer(AtcPlayer::Args{.name = std::string(name)}));
  return runningMatch<AtcGameController>("AtcMatch", "atcMatchPage", AtcParticipantsSet{std::move(players)},
                                         AtcMatchStartRequested{});
}

}  // namespace qv::testing
