/*
 * Drives a replay log with a hand-moved clock and compares what it reports as text and as JSON.
 * Sessions are started, games replaced and entries added through the log's own calls, and time
 * passes only where a test advances the clock, so times and age limits can be checked exactly. The
 * last test goes through the global controller observer instead, with a controller that fails on
 * purpose, to show which errors are reported and what stays out of the log.
 */
#include "session/game_replay_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "domain/value/clock.h"
#include "platform/controller/controller.h"
#include "session/app_controller_observer.h"
#include "tests/support/manual_scheduler.h"

namespace qv {
namespace {

// The clock counts in microseconds. Forty-five minutes are 2,700,000,000 of them, more than a
// 32-bit int holds, hence the 64-bit type.
constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kMinute = 60 * kSecond;

// Covers the three ways a participant is printed: a named human, a human with an empty name, and a
// bot with a level. The map keeps the order of insertion, so index 1 is the unnamed player and
// index 2 the bot in the JSON test.
X01Game threePlayerGame(std::optional<IX01Participant> winner = std::nullopt) {
  const X01Player ann(X01Player::Args{.name = "Ann"});
  const X01Player unnamed(X01Player::Args{.name = ""});
  const X01Bot bot = X01Bot::withLevel(5);
  OrderedMap<std::string, IX01Participant> participants;
  for (const IX01Participant& p : {IX01Participant(ann), IX01Participant(unnamed), IX01Participant(bot)}) {
    participants.set(p.uid(), p);
  }
  return X01Game(
      X01Game::Args{.status = GameStatus::onGoing, .participants = participants, .winner = winner});
}

class GameReplayLogTest : public ::testing::Test {
 protected:
  // Local 18:30:00, so the journal's times read the same in every time zone.
  ManualClock clock{DateTime::local(2024, 5, 1, 18, 30, 0).microsecondsSinceEpoch()};
  // Takes the clock's address, so the clock is declared first: it is built before the log and
  // destroyed after it.
  GameReplayLog log{&clock};
};

TEST_F(GameReplayLogTest, DiagnosticTextOfAnX01Session) {
  // Starting a session writes a GameStarted entry itself, which is why the journal below totals 2
  // after a single addEntry. The five seconds in between give 18:30:00 and 18:30:05.
  log.startSession(threePlayerGame(), "x01");
  clock.advance(5 * kSecond);
  log.addEntry("X01VisitSubmitted", "Turn action dispatched: X01VisitSubmitted", "x01");

  EXPECT_EQ(log.toDiagnosticText(),
            "=== GAME DIAGNOSTICS & ACTION JOURNAL ===\n"
            "Game Type: x01\n"
            "Status: onGoing\n"
            "Settings:\n"
            "  - Sets: 1, Legs: 5, WinType: firstTo\n"
            "  - Points: 501, DoubleIn: false, DoubleOut: true\n"
            "  - TwoLegsDifference: false\n"
            "Participants (3):\n"
            "  - Ann (Human)\n"
            "  - Unnamed (Human)\n"
            "  - Bot Level 5 (Bot (Level 5))\n"
            "Winner: None\n"
            "\n"
            "Recent Action History (Total: 2):\n"
            "  [18:30:00] GameStarted: Started x01 match with 3 participants\n"
            "  [18:30:05] X01VisitSubmitted: Turn action dispatched: X01VisitSubmitted\n"
            "=========================================\n");
}

// Each expected fragment runs over the end of the settings into the participants, so an extra or
// missing settings line breaks the match. Cricket has no points line, and around the clock shows
// its target mode in place of the double-in and two-legs lines.
TEST_F(GameReplayLogTest, SettingsLinesOfEachGameTypeAndTheWinner) {
  struct Case {
    ReplayGame game;
    std::string gameType;
    std::string lines;
  };
  // Has no winner yet; the first case copies it with its own first participant, Ann, as the
  // winner.
  const X01Game won = threePlayerGame();
  const std::vector<Case> cases = {
      {won.copyWith({.winner = won->participants.front().second}), "x01",
       "  - TwoLegsDifference: false\nParticipants (3):"},
      {CricketGame(), "cricket",
       "Settings:\n  - Sets: 1, Legs: 1, WinType: firstTo\n  - DoubleIn: false, DoubleOut: true\n"
       "  - TwoLegsDifference: false\nParticipants (0):\nWinner: None\n"},
      {AtcGame(), "atc",
       "Settings:\n  - Sets: 1, Legs: 1, WinType: firstTo\n  - TargetMode: doubles, OneDartPerDouble: true\n"
       "Participants (0):\nWinner: None\n"},
  };
  for (const Case& c : cases) {
    // One log serves all the cases: updateGame works without a started session and replaces the
    // game of the case before.
    log.updateGame(c.game, c.gameType);
    EXPECT_NE(log.toDiagnosticText().find(c.lines), std::string::npos) << log.toDiagnosticText();
  }
  // The loop leaves the last case's game in the log, so the won game is put back before its winner
  // line is looked for.
  log.updateGame(cases[0].game, "x01");
  EXPECT_NE(log.toDiagnosticText().find("Winner: Ann\n"), std::string::npos);
}

TEST_F(GameReplayLogTest, KeepsTheLastFiftyEntriesAndIsRecentForUnderFortyFiveMinutes) {
  EXPECT_EQ(log.toDiagnosticText(), "No active or recent game session recorded.");
  EXPECT_FALSE(log.toJsonMap());
  // With 51 entries and room for 50, the oldest one, Step1, is dropped and Step2 becomes the
  // front.
  for (int i = 1; i <= 51; ++i) log.addEntry("Step" + std::to_string(i), "", "x01");
  ASSERT_EQ(log.entries().size(), 50u);
  EXPECT_EQ(log.entries().front().action, "Step2");

  log.updateGame(threePlayerGame(), "x01");
  // The clock has stood still so far, so the age starts at zero. At 44:59 the session is recent;
  // one more second makes exactly 45:00, which no longer counts.
  clock.advance(44 * kMinute + 59 * kSecond);
  EXPECT_TRUE(log.isRecent());
  clock.advance(kSecond);
  EXPECT_FALSE(log.isRecent());
  EXPECT_FALSE(log.toJsonMap()) << "the JSON is only for a recent session";
  EXPECT_NE(log.toDiagnosticText().find("Participants (3):"), std::string::npos)
      << "the text still reports the game";
}

TEST_F(GameReplayLogTest, JsonMapOfASession) {
  log.startSession(threePlayerGame(), "x01");
  const auto map = log.toJsonMap();
  ASSERT_TRUE(map);
  const auto& participants = map->at("participants");
  // The uid is read back from the map because the test does not know it beforehand. Comparing the
  // dumped text also fixes the key order and shows that a human has no botLevel key.
  EXPECT_EQ(participants[1].dump(),
            R"({"uid":")" + participants[1]["uid"].get<std::string>() + R"(","name":"","isBot":false})");
  EXPECT_EQ(participants[2]["botLevel"], 5);
  // The winner key is present with a null value when nobody has won; at() would throw if it were
  // missing.
  EXPECT_TRUE(map->at("winner").is_null());
  EXPECT_EQ(
      map->at("settings").dump(),
      R"({"sets":1,"legs":5,"currentSet":1,"currentLeg":1,"winType":"firstTo","scoreInputType":"numbers",)"
      R"("points":501,"doubleIn":false,"doubleOut":true,"twoLegsDifference":false})");
  const auto& action = map->at("recent_actions")[0];
  EXPECT_EQ(action["time"], "2024-05-01T18:30:00.000");
  // The entry written at the start carries the game's settings as its data.
  EXPECT_EQ(action["data"], map->at("settings"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : map->items()) keys.push_back(key);
  // The comparison is ordered, so moving a key fails the test just as dropping one does.
  EXPECT_EQ(keys, (std::vector<std::string>{"game_type", "status", "settings", "participants", "winner",
                                            "recent_actions"}));
  EXPECT_EQ(log.toPrettyJson(), map->dump(2));
}

// A controller that is no game controller.
struct Pinged {
  static constexpr std::string_view kTypeName = "Pinged";
};
class PingController final : public Controller<int, std::variant<Pinged>> {
 public:
  static constexpr std::string_view kTypeName = "PingController";
  std::string_view typeName() const override { return kTypeName; }
  explicit PingController(std::shared_ptr<Scheduler> scheduler) : Controller(0, std::move(scheduler)) {
    on<Pinged>([this](const Pinged&, Emitter& emit) {
      // Emits before it throws, so the test can see that the state went from 0 to 1 although the
      // handler failed.
      emit(state() + 1);
      throw std::runtime_error("ping failed");
    });
  }
};

class RecordingReporter final : public ControllerErrorReporter {
 public:
  // Keeps the tags and drops the exception, since the test checks only how an error is labelled.
  void report(const std::exception_ptr&, const Tags& reported) override { tags.push_back(reported); }
  std::vector<Tags> tags;
};

TEST_F(GameReplayLogTest, TheObserverReportsErrorsWithTwoTagsAndIgnoresOtherControllers) {
  // The observer takes shared ownership of its log, which the fixture's plain member cannot give.
  auto shared = std::make_shared<GameReplayLog>(&clock);
  auto reporter = std::make_shared<RecordingReporter>();
  setControllerObserver(std::make_shared<AppControllerObserver>(shared, reporter));
  auto scheduler = std::make_shared<qv::testing::ManualScheduler>();
  PingController controller(scheduler);
  controller.add(Pinged{});
  // The added event is handled here, so the observer has to stay installed until this call is
  // done.
  scheduler->runPending();
  // The observer is global. It is removed before the checks because a failing ASSERT returns early
  // and would leave it in place for later tests.
  setControllerObserver(nullptr);

  EXPECT_EQ(controller.state(), 1);
  ASSERT_EQ(reporter->tags.size(), 1u);
  EXPECT_EQ(reporter->tags[0],
            (ControllerErrorReporter::Tags{{"mechanism", "controller"}, {"controller", "PingController"}}));
  // The failure was reported, yet a controller that runs no game leaves neither an entry nor a
  // game in the log.
  EXPECT_TRUE(shared->entries().empty());
  EXPECT_FALSE(shared->game());
}

}  // namespace
}  // namespace qv
