/*
 * Compares whole JSON texts of settings, scores and a full X01 game with spelled-out strings, so a
 * change in key order, naming or defaults shows up at once. Objects get fixed uids where a test
 * names them; the rest draw theirs from a fixture whose clock and random source never vary, which
 * makes the generated uids equal. The texts are also decoded again, to show what survives the
 * round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/atc_score.h"
#include "domain/value/clock.h"
#include "domain/value/random_source.h"
#include "domain/x01_game.h"
#include "tests/support/scripted_random.h"

namespace qv {
namespace {

// The stored and logged JSON texts, byte for byte: keys in field order, snake case, null fields
// left out, enums by name, dates as UTC text whatever the local zone.
class JsonTextTest : public ::testing::Test {
 protected:
  // Also the source of the dates in the texts: this is 2024-05-01T18:30:00Z in microseconds.
  ManualClock clock_{1'714'588'200'000'000};
  testing::ZeroRandom zero_;
  // Members are built in order, so clock_ and zero_ exist before the guards take them, and the
  // guards are in place before uid_ is generated. Moving uid_ up would draw it from other sources
  // and break the comparison.
  ScopedDefaultClock useClock_{clock_};
  ScopedDefaultRandom useRandom_{zero_};
  // The same clock and the same random bits give the same uid, so this one value serves for the
  // uids the game test leaves unset.
  const std::string uid_ = generateUid();
};

TEST_F(JsonTextTest, LastUsedX01Settings) {
  // id and doubleOut are left out here, yet the text has them as 0 and true: defaults are written
  // like given values.
  const X01GameSettings settings({.sets = 3,
                                  .legs = 3,
                                  .currentSet = 2,
                                  .currentLeg = 2,
                                  .scoreInputType = X01ScoreInputType::darts,
                                  .winType = WinType::bestOf,
                                  .doubleIn = true,
                                  .twoLegsDifference = true,
                                  .uid = "s-1",
                                  .points = 301});
  const std::string text =
      R"({"id":0,"sets":3,"legs":3,"current_set":2,"current_leg":2,"score_input_type":"darts","win_type":"bestOf",)"
      R"("double_in":true,"double_out":true,"two_legs_difference":true,"uid":"s-1","points":301})";
  EXPECT_EQ(settings.toJson(), text);
  EXPECT_EQ(X01GameSettings::fromJson(text), settings);
}

TEST_F(JsonTextTest, AtcGameScoreWithAnOpenVisit) {
  // The second visit is open: two darts used, both missed, so its history has two entries rather
  // than three.
  const AtcGameScore score(
      {.id = 4,
       .currentTarget = 3,
       .dartsThrown = 5,
       .scoreLog = {AtcScore({.targetNum = 1, .hits = 2, .dartsUsed = 3, .history = {1, 0, 1}, .uid = "v1"}),
                    AtcScore({.targetNum = 3, .hits = 0, .dartsUsed = 2, .history = {0, 0}, .uid = "v2"})},
       .legsAndSetsLogs =
           OrderedMap<std::string, OrderedMap<std::string, std::vector<AtcScore>>>{
               {"1",
                {{"1",
                  {AtcScore({.targetNum = 25, .hits = 1, .dartsUsed = 1, .history = {1}, .uid = "v0"})}}}}},
       .uid = "gs",
       .legsAndSetsWins = LegsAndSetsWins({.sets = {}, .legs = {{"1", {1}}}, .uid = "w"})});
  // Map keys stay JSON strings even when they look like numbers, so the logs nest as
  // {"1":{"1":[...]}} while sets is a plain list.
  const std::string text =
      R"({"id":4,"current_target":3,"darts_thrown":5,"score_log":[)"
      R"({"id":0,"target_num":1,"hits":2,"darts_used":3,"history":[1,0,1],"uid":"v1"},)"
      R"({"id":0,"target_num":3,"hits":0,"darts_used":2,"history":[0,0],"uid":"v2"}],)"
      R"("legs_and_sets_logs":{"1":{"1":[{"id":0,"target_num":25,"hits":1,"darts_used":1,"history":[1],"uid":"v0"}]}},)"
      R"("uid":"gs","legs_and_sets_wins":{"id":0,"sets":[],"legs":{"1":[1]},"uid":"w"}})";
  EXPECT_EQ(score.toJson(), text);
  EXPECT_EQ(AtcGameScore::fromJson(text), score);
}

TEST_F(JsonTextTest, X01GameWithTwoPlayersMidLeg) {
  // history is a list of one figure, the visit's own number; dartsUsed keeps its default of 3,
  // which visitText writes out.
  const auto visit = [](std::int64_t number, std::int64_t remaining, const char* uid) {
    return X01Score({.number = number, .remainingScoreNum = remaining, .history = {number}, .uid = uid});
  };
  // The figures follow a 501 leg: 501 - 60 = 441, 441 - 100 = 341, and a typed 26 would leave 315.
  // The explicit null for typedScorePerDart drops its key from the text, while Bob, who leaves it
  // unset, gets an empty object.
  const X01GameScore annScore(
      {.scoreLog = {visit(60, 441, "a1"), visit(100, 341, "a2")},
       .typedScorePerDart = std::nullopt,
       .uid = "ags",
       .remainingScore = X01Score({.number = 341, .uid = "ar"}),
       .legsAndSetsWins = LegsAndSetsWins({.uid = "aw"}),
       .typedScore = X01Score({.number = 26, .remainingScoreNum = 315, .uid = "at"})});
  const X01GameScore bobScore({.scoreLog = {visit(45, 456, "b1")},
                               .uid = "bgs",
                               .remainingScore = X01Score({.number = 456, .uid = "br"}),
                               .legsAndSetsWins = LegsAndSetsWins({.uid = "bw"}),
                               .typedScore = X01Score({.uid = "bt"})});
  // The empty maps have to be given, because left out they would default to a set "1" with a leg
  // "1". Both players share this one record, so statsText can be used twice.
  const X01GameStatistics stats(
      {.uid = "st",
       .matchStats = X01Statistics({.rounds = 2, .uid = "m"}),
       .setsStats = OrderedMap<std::string, X01Statistics>{},
       .legsStats = OrderedMap<std::string, OrderedMap<std::string, X01Statistics>>{}});
  // Colours are written as decimal integers: 0xFF2196F3 becomes 4280391411.
  const X01Player ann({.startedFirst = true,
                       .name = "Ann",
                       .uid = "A",
                       .color = Color(0xFF2196F3),
                       .gameScore = annScore,
                       .gameStatistics = stats});
  const X01Player bob({.name = "Bob",
                       .uid = "B",
                       .color = Color(0xFF4CAF50),
                       .gameScore = bobScore,
                       .gameStatistics = stats});
  // viewParticipantId is not given and falls to the first participant, so the text says "A". The
  // unset winner stays null and has no key.
  const X01Game game({.id = 7,
                      .currentParticipantId = "A",
                      .status = GameStatus::onGoing,
                      .participants = OrderedMap<std::string, IX01Participant>{{"A", ann}, {"B", bob}},
                      .settings = X01GameSettings({.uid = "s"}),
                      .uid = "g"});

  // A min/avg/max record without figures: its null values are left out, so only id and uid remain.
  const std::string mam = R"({"id":0,"uid":")" + uid_ + R"("})";
  const std::string statsText =
      R"({"id":0,"uid":"st","match_stats":{"id":0,"rounds":2,"legs_won":0,"sets_won":0,"matches_won":0,)"
      R"("break_of_throw":0,"hold_of_throw":0,"uid":"m","date":"2024-05-01T18:30:00.000Z","round_score":)" +
      mam + R"(,"one_dart_score":)" + mam + R"(,"darts_per_leg":)" + mam + R"(,"checkout":)" + mam +
      R"(,"hit_attempts":{"id":0,"hit":0,"attempts":0,"uid":")" + uid_ +
      R"("},"score_intervals":{"id":0,"s0":0,"s1_29":0,"s30_59":0,"s60_99":0,"s100_139":0,"s140_179":0,"s180":0,"uid":")" +
      uid_ +
      R"("},"checkout_intervals":{"id":0,"c39":0,"c40_69":0,"c70_99":0,"c100_129":0,"c130_169":0,"c170":0,"uid":")" +
      uid_ + R"("}},"sets_stats":{},"legs_stats":{}})";
  // Mirrors the visit lambda above, with the fields it leaves unset filled in by their defaults.
  const auto visitText = [](int number, int remaining, const char* uid) {
    return R"({"id":0,"number":)" + std::to_string(number) + R"(,"darts_used":3,"remaining_score_num":)" +
           std::to_string(remaining) + R"(,"label":"","darts_used_on_double":0,"history":[)" +
           std::to_string(number) + R"(],"uid":")" + uid + R"("})";
  };
  // The __type entry tells the decoder which kind of participant to build; without it
  // IX01Participant cannot be decoded.
  const std::string expected =
      R"({"id":7,"current_participant_id":"A","view_participant_id":"A","status":"onGoing","participants":{)"
      R"("A":{"__type":"X01Player","id":0,"started_first":true,"name":"Ann","uid":"A","color":4280391411,)"
      R"("game_score":{"id":0,"score_log":[)" +
      visitText(60, 441, "a1") + "," + visitText(100, 341, "a2") +
      R"(],"legs_and_sets_logs":{},"checked_scores_log":[],"uid":"ags",)"
      R"("remaining_score":{"id":0,"number":341,"darts_used":3,"remaining_score_num":0,"label":"","darts_used_on_double":0,"history":[],"uid":"ar"},)"
      R"("legs_and_sets_wins":{"id":0,"sets":[],"legs":{},"uid":"aw"},)"
      R"("typed_score":{"id":0,"number":26,"darts_used":3,"remaining_score_num":315,"label":"","darts_used_on_double":0,"history":[],"uid":"at"}},)"
      R"("game_statistics":)" +
      statsText +
      "},"
      R"("B":{"__type":"X01Player","id":0,"started_first":false,"name":"Bob","uid":"B","color":4283215696,)"
      R"("game_score":{"id":0,"score_log":[)" +
      visitText(45, 456, "b1") +
      R"(],"legs_and_sets_logs":{},"typed_score_per_dart":{},"checked_scores_log":[],"uid":"bgs",)"
      R"("remaining_score":{"id":0,"number":456,"darts_used":3,"remaining_score_num":0,"label":"","darts_used_on_double":0,"history":[],"uid":"br"},)"
      R"("legs_and_sets_wins":{"id":0,"sets":[],"legs":{},"uid":"bw"},)"
      R"("typed_score":{"id":0,"number":0,"darts_used":3,"remaining_score_num":0,"label":"","darts_used_on_double":0,"history":[],"uid":"bt"}},)"
      R"("game_statistics":)" +
      statsText +
      "}},"
      R"("settings":{"id":0,"sets":1,"legs":5,"current_set":1,"current_leg":1,"score_input_type":"numbers",)"
      R"("win_type":"firstTo","double_in":false,"double_out":true,"two_legs_difference":false,"uid":"s","points":501},)"
      R"("date":"2024-05-01T18:30:00.000Z","uid":"g"})";
  EXPECT_EQ(game.toJson(), expected);

  // Decoding gives every field back except Ann's null per-dart entry, which has a plain default
  // and so decodes to an empty entry instead of null.
  const X01Game decoded = X01Game::fromJson(expected);
  const auto& annBack = *decoded->participants.at("A").player();
  EXPECT_EQ(annBack->gameScore->typedScorePerDart, X01ScorePerDart());
  std::string withEntry = expected;
  // Only Ann's text matches: Bob already has typed_score_per_dart between these two keys, so the
  // single replacement hits the right place.
  const std::string marker = R"("legs_and_sets_logs":{},"checked_scores_log")";
  withEntry.replace(withEntry.find(marker), marker.size(),
                    R"("legs_and_sets_logs":{},"typed_score_per_dart":{},"checked_scores_log")");
  // Everything else has to match byte for byte, uids and date included.
  EXPECT_EQ(decoded.toJson(), withEntry);
}

}  // namespace
}  // namespace qv
