// The keys of the three match screens sent in one burst, all of them before the event loop runs (a
// fast typist, key repeat, a busy UI thread): each key must apply to the game as the keys before it
// left it, and the visit booked must be the one typed.

#include <gtest/gtest.h>

#include <QSettings>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/atc/atc_rules.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/x01/x01_agg_stats_store.h"
#include "repositories/x01/x01_games_store.h"
#include "screens/game/atc_match_face.h"
#include "screens/game/cricket_match_face.h"
#include "screens/game/cricket_pad.h"
#include "screens/game/x01_match_face.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/controllable_atc_games_repository.h"
#include "tests/support/controllable_cricket_games_repository.h"
#include "tests/support/controllable_x01_games_repository.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/scripted_random.h"
#include "tests/support/temp_home.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

std::string joined(const std::vector<std::int64_t>& numbers) {
  std::string text;
  for (std::int64_t n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

// Splits "T20 T20 20 E" into its keys.
std::vector<std::string> keysOf(const std::string& text) {
  std::vector<std::string> keys;
  std::string key;
  for (char c : text + ' ') {
    if (c != ' ') {
      key += c;
    } else if (!key.empty()) {
      keys.push_back(key);
      key.clear();
    }
  }
  return keys;
}

// A dart-pad or Cricket key: "T20" (treble), "D16" (double), "20" or "0" (single, miss).
std::pair<int, int> dartKey(const std::string& key) {
  if (key[0] == 'T') return {std::stoi(key.substr(1)), 2};
  if (key[0] == 'D') return {std::stoi(key.substr(1)), 1};
  return {std::stoi(key), 0};
}

// A store on a temporary folder, the app bus and a manual scheduler: nothing runs until settle().
class MatchKeysBurstTest : public ::testing::Test {
 protected:
  MatchKeysBurstTest() {
    qv::testing::ensureQtApplication();
    db = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = qv::testing::makeTempDir("burst")}));
    holder->setStore(db);
    const auto prefs = QString::fromStdString((qv::testing::makeTempDir("prefs") / "prefs.ini").string());
    config = std::make_shared<GameConfigStoreImpl>(
        [prefs] { return std::make_unique<QSettings>(prefs, QSettings::IniFormat); });
  }

  void settle() { scheduler->settle(); }

  // A fresh X01 match of Ann against Bob (or `second`), Ann to throw, and its face.
  std::unique_ptr<X01MatchFace> x01Match(
      const X01GameSettings& settings,
      const IX01Participant& second = IX01Participant(qv::testing::x01Player("Bob"))) {
    auto games = std::make_shared<qv::testing::ControllableX01GamesRepository>(
        std::make_shared<X01GamesRepositoryImpl>(holder));
    auto controller = std::make_shared<X01GameController>(
        X01GameServices{std::make_shared<const SaveX01GameUseCase>(games),
                        std::make_shared<const EditX01TypedScore>(),
                        std::make_shared<const EditX01CheckedScores>(), bus, x01Channel, config,
                        std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
                        std::make_shared<const UndoX01Visit>(),
                        std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random))},
        scheduler);
    closeLater(controller);
    controller->add(X01ParticipantsAdded{{IX01Participant(qv::testing::x01Player("Ann")), second}});
    controller->add(X01SettingsChanged{settings});
    controller->add(X01MatchStartRequested{});
    settle();
    return std::make_unique<X01MatchFace>(controller, x01Channel);
  }

  std::unique_ptr<CricketMatchFace> cricketMatch() {
    auto games = std::make_shared<qv::testing::ControllableCricketGames>(
        std::make_shared<CricketGamesRepositoryImpl>(holder));
    auto controller = std::make_shared<CricketGameController>(
        CricketGameServices{bus, cricketChannel, qv::testing::cricketStoreSaveSteps(games, holder),
                            std::make_shared<const ApplyCricketRound>(),
                            std::make_shared<const AdvanceCricketTurn>(),
                            std::make_shared<const PlayCricketBotRound>(CricketDartThrower(random)),
                            std::make_shared<const UndoCricketRound>(),
                            std::make_shared<const EditCricketTypedDarts>(), config},
        scheduler);
    closeLater(controller);
    controller->add(
        CricketParticipantAdded{{ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = "Ann"})),
                                 ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = "Bob"}))}});
    controller->add(CricketSettingsChanged{CricketGameSettings(CricketGameSettings::Args{.legs = 1})});
    controller->add(CricketMatchStartRequested{});
    settle();
    return std::make_unique<CricketMatchFace>(controller, cricketChannel);
  }

  std::unique_ptr<AtcMatchFace> atcMatch() {
    auto games = std::make_shared<qv::testing::ControllableAtcGamesRepository>(
        std::make_shared<AtcGamesRepositoryImpl>(holder));
    auto controller = std::make_shared<AtcGameController>(
        AtcGameServices{std::make_shared<const SaveAtcGameUseCase>(games), bus, atcChannel,
                        std::make_shared<const PlayAtcBotDarts>(AtcDartThrower(random)), config},
        scheduler);
    closeLater(controller);
    controller->add(AtcParticipantAdded{{IAtcParticipant(AtcPlayer(AtcPlayer::Args{.name = "Ann"})),
                                         IAtcParticipant(AtcPlayer(AtcPlayer::Args{.name = "Bob"}))}});
    controller->add(
        AtcSettingsChanged{AtcGameSettings(AtcGameSettings::Args{.legs = 1, .oneDartPerDouble = false})});
    controller->add(AtcMatchStartRequested{});
    settle();
    return std::make_unique<AtcMatchFace>(controller, atcChannel);
  }

  template <class C>
  void closeLater(const std::shared_ptr<C>& controller) {
    closers.push_back([controller] { controller->close(); });
  }
  ~MatchKeysBurstTest() override {
    for (auto& close : closers) close();
  }

  std::shared_ptr<qv::testing::ManualScheduler> scheduler = std::make_shared<qv::testing::ManualScheduler>();
  std::shared_ptr<AppEventBus> bus = std::make_shared<AppEventBus>(scheduler);
  std::shared_ptr<X01GameUiChannel> x01Channel = std::make_shared<X01GameUiChannel>(scheduler);
  std::shared_ptr<CricketGameUiChannel> cricketChannel = std::make_shared<CricketGameUiChannel>(scheduler);
  std::shared_ptr<AtcGameUiChannel> atcChannel = std::make_shared<AtcGameUiChannel>(scheduler);
  std::shared_ptr<objectstore::Store> db;
  std::shared_ptr<DatabaseHolder> holder = std::make_shared<DatabaseHolder>();
  std::shared_ptr<GameConfigStoreImpl> config;
  SeededRandom random{5};
  std::vector<std::function<void()>> closers;
};

// The participants' logs in play order, "Ann's visits | Bob's visits".
std::string x01Logs(const X01Game& game) {
  std::vector<std::string> logs;
  for (const auto& [uid, participant] : game->participants) {
    std::vector<std::int64_t> visits;
    for (const auto& visit : std::get<X01GameScore>(participant.gameScore())->scoreLog)
      visits.push_back(visit->number);
    logs.push_back(joined(visits));
  }
  return logs.empty() ? std::string() : logs.front() + " | " + logs.back();
}

// X01 keys: digits, C check, R remove, E enter, U undo; on the dart pad "T20", "D16", "20", R, E.
// `keyboard` sends them as key presses (Space, Backspace, Return).
TEST_F(MatchKeysBurstTest, X01KeysInOneBurstBookTheVisitTyped) {
  enum Path { numberPad, keyboard, dartPad };
  struct Case {
    Path path;
    std::string keys;
    bool doubleIn;
    std::string logs;  // after the burst
    int typed;         // the number left typed for the participant to throw
    std::string checked;
    int refused;  // the total told refused, or -1
  };
  const std::vector<Case> cases = {
      {numberPad, "1 0 0 E", false, "100 | ", 0, "", -1},
      {numberPad, "6 0 R 5 E", false, "65 | ", 0, "", -1},
      {numberPad, "6 0 C 4 5 C E", false, "105 | ", 0, "", -1},
      {numberPad, "6 0 C R R", false, " | ", 0, "", -1},  // with nothing typed, remove takes the checked 60
      {numberPad, "1 8 1 C E", false, " | ", 181, "", -1},
      {numberPad, "9 9 9 9", false, " | ", 999, "", -1},
      {numberPad, "6 0 E E", false, "60 | ", 0, "", -1},      // the second enter's turn has passed
      {numberPad, "6 0 E 4 5 E", false, "60 | ", 0, "", -1},  // so have the keys after the enter
      {numberPad, "6 0 E U", false, " | ", 0, "", -1},        // undo takes back the visit before it
      {numberPad, "1 7 9 E", true, " | ", 179, "", -1},       // no visit makes 179: refused without a word
      {numberPad, "1 E", true, " | ", 1, "", 1},              // taken by the pad, refused by double-in
      {numberPad, "4 0 E", true, "40 | ", 0, "", -1},
      {keyboard, "1 0 0 E", false, "100 | ", 0, "", -1},
      {keyboard, "6 0 R 5 E", false, "65 | ", 0, "", -1},
      {keyboard, "2 6 C 1 8 1 C R R R 4 0 C", false, " | ", 0, "26 + 40", -1},  // 181 cannot be checked
      {keyboard, "1 8 1 E", false, " | ", 181, "", -1},
      {dartPad, "T20 T20 20 E", false, "140 | ", 0, "", -1},
      {dartPad, "T20 R 5 5 5 E", false, "15 | ", 0, "", -1},
      {dartPad, "T20 T20 T20 T20 E", false, "180 | ", 0, "", -1},
      {dartPad, "20 20 E", false, " | ", 0, "", -1},  // two darts that do not finish
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path == numberPad  ? "pad "
                             : c.path == keyboard ? "keyboard "
                                                  : "dart pad ") +
                 c.keys);
    const auto face = x01Match(X01GameSettings(X01GameSettings::Args{
        .legs = 1,
        .scoreInputType = c.path == dartPad ? X01ScoreInputType::darts : X01ScoreInputType::numbers,
        .doubleIn = c.doubleIn,
        .doubleOut = true,
        .points = 501}));
    int refused = -1;
    QObject::connect(face.get(), &X01MatchFace::scoreNotAllowed, [&refused](int total) { refused = total; });
    for (const std::string& key : keysOf(c.keys)) {
      if (c.path == keyboard) {
        const std::map<std::string, int> named = {
            {"C", Qt::Key_Space}, {"R", Qt::Key_Backspace}, {"E", Qt::Key_Return}};
        const int code = named.contains(key) ? named.at(key) : Qt::Key_0 + std::stoi(key);
        EXPECT_TRUE(face->handleKey(code, Qt::NoModifier, false, true, nullptr));
      } else if (key == "C") {
        face->checkTypedScore();
      } else if (key == "R") {
        face->removeTypedInput();
      } else if (key == "E") {
        face->submitTypedVisit();
      } else if (key == "U") {
        face->undo();
      } else if (c.path == dartPad) {
        const auto [number, ring] = dartKey(key);
        face->enterDart(number, ring);
      } else {
        face->enterTypedDigit(std::stoi(key));
      }
    }
    settle();
    EXPECT_EQ(x01Logs(face->game()), c.logs);
    EXPECT_EQ(face->typedNumber(), c.typed);
    EXPECT_EQ(face->checkedScores().toStdString(), c.checked);
    EXPECT_EQ(refused, c.refused);
  }
}

// Keys typed on the keyboard in one burst across Enters, as a fast typist or a script sends them
// before the screen has shown a turn pass: the keys after an Enter that booked a visit build the
// next visit, whoever throws it; after an Enter the pad refuses, the same entry; after an Enter
// that asks a question or hands the turn to a bot, they are refused. Keys as in the table above.
TEST_F(MatchKeysBurstTest, TypedKeysAfterAnEnterBuildTheVisitTheyWereTypedFor) {
  struct Case {
    std::string keys;
    std::int64_t points;
    bool againstBot;
    std::string anns;          // Ann's visits after the burst
    std::string others;        // Bob's visits (not read against the bot)
    std::size_t othersVisits;  // Bob's or the bot's
    std::string toThrow;
    int typed;          // the number left typed for the participant to throw
    std::string asked;  // the question the burst opened: "checkout", "double" or none
  };
  const std::vector<Case> cases = {
      {"6 0 E 4 5 E", 501, false, "60", "45", 1, "Ann", 0, ""},
      {"1 0 0 E 2 6 E 1 4 0 E", 501, false, "100 140", "26", 1, "Bob", 0, ""},
      {"1 0 0 E 2 6 E 1 4 0 E 4", 501, false, "100 140", "26", 1, "Bob", 4, ""},
      {"6 0 C 4 5 C E 2 6 E", 501, false, "105", "26", 1, "Ann", 0, ""},
      {"1 8 1 E R 0 E 4 5 E", 501, false, "180", "45", 1, "Ann", 0, ""},  // 181 refused: R takes its 1
      {"1 8 1 E E R R", 501, false, "", "", 0, "Ann", 1, ""},
      {"4 0 E 2 0 E", 40, false, "40", "", 0, "Ann", 0, "checkout"},
      {"6 1 E 2 0 E", 101, false, "61", "", 0, "Ann", 0, "double"},
      {"6 0 E 4 5 E", 501, true, "60", "", 1, "Ann", 0, ""},  // the bot threw between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + (c.againstBot ? " against a bot" : "") + " from " + std::to_string(c.points));
    const auto face =
        x01Match(X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = c.points}),
                 c.againstBot ? IX01Participant(qv::testing::x01Bot(5, "Bot"))
                              : IX01Participant(qv::testing::x01Player("Bob")));
    std::string asked;
    QObject::connect(face.get(), &X01MatchFace::askCheckoutDarts, [&asked] { asked = "checkout"; });
    QObject::connect(face.get(), &X01MatchFace::askDartsAtDouble, [&asked] { asked = "double"; });
    const std::map<std::string, int> named = {
        {"C", Qt::Key_Space}, {"R", Qt::Key_Backspace}, {"E", Qt::Key_Return}};
    for (const std::string& key : keysOf(c.keys)) {
      const int code = named.contains(key) ? named.at(key) : Qt::Key_0 + std::stoi(key);
      EXPECT_TRUE(face->handleKey(code, Qt::NoModifier, false, true, nullptr));
    }
    settle();
    scheduler->advance(std::chrono::seconds(30));  // the bot's throw, when it has one
    settle();
    const X01Game& game = face->game();
    const IX01Participant& ann = game->participants.front().second;
    const IX01Participant& other = game->participants.back().second;
    const auto log = [](const IX01Participant& participant) {
      std::vector<std::int64_t> visits;
      std::visit(
          [&](const auto& s) {
            for (const auto& visit : s->scoreLog) visits.push_back(visit->number);
          },
          participant.gameScore());
      return visits;
    };
    EXPECT_EQ(joined(log(ann)), c.anns);
    if (!c.againstBot) {
      EXPECT_EQ(joined(log(other)), c.others);
    }
    EXPECT_EQ(log(other).size(), c.othersVisits);
    EXPECT_EQ(currentX01Participant(game)->name(), c.toThrow);
    EXPECT_EQ(face->typedNumber(), c.typed);
    EXPECT_EQ(asked, c.asked);
  }
}

// Cricket keys: "T20", "D16", "20", "0" (miss), S submit, R remove, U undo.
TEST_F(MatchKeysBurstTest, CricketKeysInOneBurstBookTheRoundTyped) {
  struct Case {
    std::string keys;
    std::int64_t annsPoints;
    std::int64_t annsMarksOn20;
    std::size_t annsLog;
    bool bobsTurn;
  };
  const std::vector<Case> cases = {
      {"T20 T20 20 S", 80, 7, 3, true},       {"T20 R 19 19 19 S", 0, 0, 3, true},
      {"T20 T20 T20 T20 S", 120, 9, 3, true},  // a fourth dart is ignored
      {"T20 20 S", 20, 4, 0, false},           // two darts cannot be submitted
      {"T20 T20 20 S U", 0, 0, 0, false},      // undo takes back the round before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto face = cricketMatch();
    const std::string ann = face->game()->currentParticipantId;
    for (const std::string& key : keysOf(c.keys)) {
      if (key == "S") {
        face->submitRound();
      } else if (key == "R") {
        face->removeDart();
      } else if (key == "U") {
        face->undo();
      } else {
        const auto [number, ring] = dartKey(key);
        face->enterDart(number, ring);
      }
    }
    settle();
    const ICricketParticipant& annNow = face->game()->participants.at(ann);
    EXPECT_EQ(annNow.gameScore()->totalScore, c.annsPoints);
    EXPECT_EQ(cricketMarks(annNow, 20), c.annsMarksOn20);
    EXPECT_EQ(annNow.gameScore()->scoreLog.size(), c.annsLog);
    EXPECT_EQ(face->game()->currentParticipantId != ann, c.bobsTurn);
  }
}

// Around-the-clock keys: H hit, M miss, U undo.
TEST_F(MatchKeysBurstTest, AroundTheClockKeysInOneBurstBookTheDartsTapped) {
  struct Case {
    std::string keys;
    std::int64_t annsTarget;
    std::int64_t annsDarts;
    bool bobsTurn;
  };
  const std::vector<Case> cases = {
      {"H H M", 3, 3, true},
      {"H M U H", 3, 2, false},
      {"H H H H", 4, 3, true},  // the fourth tap's turn has passed: Bob has thrown nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto face = atcMatch();
    const std::string ann = face->game()->currentParticipantId;
    for (const std::string& key : keysOf(c.keys)) {
      if (key == "H") face->hit();
      if (key == "M") face->miss();
      if (key == "U") face->undo();
    }
    settle();
    const IAtcParticipant& annNow = *face->game()->participants.get(ann);
    EXPECT_EQ(annNow.gameScore()->currentTarget, c.annsTarget);
    EXPECT_EQ(annNow.gameScore()->dartsThrown, c.annsDarts);
    EXPECT_EQ(face->game()->currentParticipantId != ann, c.bobsTurn);
    for (const auto& [uid, participant] : face->game()->participants) {
      if (uid != ann) {
        EXPECT_EQ(participant.gameScore()->dartsThrown, 0);
      }
    }
  }
}

}  // namespace
}  // namespace qv
