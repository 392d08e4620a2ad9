/*
 * Closes the app's window in the middle of a match and checks that the match is stored as ongoing
 * and can be resumed, once for each of three games. A traits struct per game supplies the
 * controller, face and repository types, the start of a match, one visit and a text of the
 * progress, so that a single typed test covers them all. That test plays a visit, closes the
 * window, finds the match through the repository by its uid, opens it through the game launcher
 * and compares it with the game as it stood before the close.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "app/shell/app_shell.h"
#include "engines/bot/play_cricket_bot_round.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_game_rules.h"
#include "games_list/game_launcher.h"
#include "platform/locator/service_locator.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "screens/game/atc_match_face.h"
#include "screens/game/cricket_match_face.h"
#include "screens/game/cricket_pad.h"
#include "screens/game/x01_match_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

// "name figure; " for every participant, in play order.
template <class Game, class Figure>
std::string describeEach(const Game& game, Figure&& figure) {
  // Figures of 3 and 0 give "Ann 3; Bob 0; ". Names and order are part of the text, so a resumed
  // match with its players swapped compares as different.
  std::string text;
  for (const auto& [uid, p] : game->participants) text += p.name() + " " + std::to_string(figure(p)) + "; ";
  return text;
}

// Each game's match: its route, how it starts, one visit of the first thrower, and what that
// visit changed, as text.
struct X01Match {
  using Controller = X01GameController;
  using Face = X01MatchFace;
  using Repository = X01GamesRepository;
  // kType selects the game when the stored match is opened, kGameType is the word expected in the
  // log line, and kRoute and kPage tell the fixture which page to open.
  static constexpr GameType kType = GameType::x01;
  static constexpr const char* kGameType = "x01";
  static constexpr const char* kRoute = "X01Match";
  static constexpr const char* kPage = "x01MatchPage";
  template <class Fixture>
  static void start(Fixture& f) {
    X01ParticipantsAdded added;
    // Two players are needed: the test sees that a visit was booked by the current participant
    // changing, which could not happen with one.
    for (const char* name : {"Ann", "Bob"})
      added.participants.emplace_back(IX01Participant(X01Player(X01Player::Args{.name = name})));
    f.startMatch(kRoute, kPage, std::move(added), X01SettingsChanged{X01GameSettings()},
                 X01MatchStartRequested{});
  }
  static void playVisit(Controller& c) {
    // The visit and its turn stamp are both made from this one game, so they describe the same
    // turn.
    const X01Game game = c.state().game;
    c.add(X01VisitSubmitted{testing::x01VisitFor(game, 60), X01TurnStamp::of(game)});
  }
  static std::string progress(const X01Game& game) {
    // The remaining score drops by the 60 that playVisit scores, so a lost visit would show in the
    // text.
    return describeEach(game, [](const auto& p) { return remainingScoreOf(p); });
  }
};

struct CricketMatch {
  using Controller = CricketGameController;
  using Face = CricketMatchFace;
  using Repository = CricketGamesRepository;
  static constexpr GameType kType = GameType::cricket;
  static constexpr const char* kGameType = "cricket";
  static constexpr const char* kRoute = "CricketMatch";
  static constexpr const char* kPage = "cricketMatchPage";
  template <class Fixture>
  static void start(Fixture& f) {
    CricketParticipantAdded added;
    for (const char* name : {"Ann", "Bob"})
      added.picked.emplace_back(ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = name})));
    f.startMatch(kRoute, kPage, std::move(added), CricketSettingsChanged{CricketGameSettings()},
                 CricketMatchStartRequested{});
  }
  static void playVisit(Controller& c) {
    // Three darts alone do not end the visit here; the round is submitted as an event of its own.
    for (int i = 0; i < 3; ++i) c.add(CricketDartEntered{cricketDartOf("T20"), {}});
    c.add(CricketRoundSubmitted{});
  }
  static std::string progress(const CricketGame& game) {
    // Marks on 20, the number that all three darts of playVisit are thrown at.
    return describeEach(game, [](const auto& p) { return cricketMarks(p, 20); });
  }
};

struct AtcMatch {
  using Controller = AtcGameController;
  using Face = AtcMatchFace;
  using Repository = AtcGamesRepository;
  static constexpr GameType kType = GameType::aroundTheClock;
  static constexpr const char* kGameType = "aroundTheClock";
  static constexpr const char* kRoute = "AtcMatch";
  static constexpr const char* kPage = "atcMatchPage";
  template <class Fixture>
  static void start(Fixture& f) {
    std::vector<IAtcParticipant> participants;
    for (const char* name : {"Ann", "Bob"})
      participants.emplace_back(AtcPlayer(AtcPlayer::Args{.name = name}));
    f.startMatch(kRoute, kPage, AtcParticipantsSet{participants}, AtcSettingsChanged{AtcGameSettings()},
                 AtcMatchStartRequested{});
  }
  static void playVisit(Controller& c) {
    // Taken once, before the first hit, so that all three hits carry the stamp of the same turn.
    const TurnStamp turn = TurnStamp::of(c.state().game);
    for (int i = 0; i < 3; ++i) c.add(AtcHit{turn});
  }
  static std::string progress(const AtcGame& game) {
    // The target moves on with hits, so it shows whether the visit was kept.
    return describeEach(game, [](const auto& p) { return p.gameScore()->currentTarget; });
  }
};

// The whole app in its window with a match running, once per game: closing the window quits the
// app, and the match is saved on the way, as "Quit & Save" saves it, without a question.
template <class Match>
class QuitSaveWindowTest
    : public testing::MatchWindowFixture<typename Match::Controller, typename Match::Face> {
 public:
  using testing::MatchWindowFixture<typename Match::Controller, typename Match::Face>::startMatch;
};

using Matches = ::testing::Types<X01Match, CricketMatch, AtcMatch>;
TYPED_TEST_SUITE(QuitSaveWindowTest, Matches);

TYPED_TEST(QuitSaveWindowTest, ClosingTheWindowMidMatchSavesItUnfinishedAndResumable) {
  using Match = TypeParam;
  // Match::start calls startMatch from outside the fixture, which is why the fixture names it in
  // its public part.
  ASSERT_NO_FATAL_FAILURE(Match::start(*this));
  auto& controller = *this->controller_;
  // A copy of the id, since the state it comes from changes with the visit.
  const std::string first = controller.state().game->currentParticipantId;
  Match::playVisit(controller);
  ASSERT_TRUE(testing::waitUntil([&] { return controller.state().game->currentParticipantId != first; }));
  // The game before the save, kept for its uid, current participant and progress. Its id is 0
  // until a save gives it one.
  const auto played = controller.state().game;
  ASSERT_EQ(played->id, 0) << "nothing saved it yet";

  // Begun before the close, so that the line written during it is captured.
  testing::LogCapture log;
  this->window_->close();  // the save has answered when the close returns

  EXPECT_NE(log.messages().find(std::string("[info] Saved the running ") + Match::kGameType +
                                " match before quitting"),
            std::string::npos)
      << log.messages();
  EXPECT_NE(controller.state().game->id, 0);
  const std::optional<User> user = AppShell::current()->user()->state().user;
  ASSERT_TRUE(user);
  // Read back through the repository as the current user, so the check covers what was stored and
  // not just the controller's state. The read is asynchronous, and its result is taken once it has
  // finished.
  auto reading = serviceLocator().get<typename Match::Repository>()->findPage(PageQuery{}, *user);
  ASSERT_TRUE(testing::waitUntil([&] { return reading.isFinished(); }));
  const auto games = reading.result().games;
  // Matched by uid, because the id in played is still 0.
  const auto stored =
      std::find_if(games.begin(), games.end(), [&](const auto& g) { return g->uid == played->uid; });
  // Ends the test here if nothing was found, as the lines below dereference the iterator.
  ASSERT_NE(stored, games.end()) << "the games list has the match";
  EXPECT_EQ((*stored)->status, GameStatus::onGoing);
  EXPECT_EQ((*stored)->id, controller.state().game->id);

  // Opened from the games list, it goes on where it stopped.
  std::shared_ptr<typename Match::Controller> resumed;
  // A true return is not yet the match: the controller arrives in the callback's extra. The wait
  // below therefore tests resumed for null before it reads the game's uid.
  ASSERT_TRUE(serviceLocator().get<GameLauncherContract>()->openStored(
      (*stored)->id, Match::kType, [&](const QString&, const QVariant& extra) {
        resumed = extra.value<std::shared_ptr<typename Match::Controller>>();
      }));
  ASSERT_TRUE(testing::waitUntil([&] { return resumed && resumed->state().game->uid == played->uid; }));
  const auto& going = resumed->state().game;
  EXPECT_EQ(going->status, GameStatus::onGoing);
  EXPECT_EQ(going->currentParticipantId, played->currentParticipantId);
  // Equal texts mean that every participant has the same figure as before the close, in the same
  // order.
  EXPECT_EQ(Match::progress(going), Match::progress(played));
  // The test took this controller from the callback itself, so it also closes it.
  resumed->close();
}

}  // namespace
}  // namespace qv
