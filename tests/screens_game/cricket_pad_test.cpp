/*
 * Checks the Cricket pad's helpers as plain functions, without a screen or controller: turning a
 * key and ring into a dart, choosing a log tone from a dart's text, and laying a score log out in
 * rows and columns. Each test builds its own input, so they share no state and can run in any
 * order. The log test feeds hand-made darts through a local helper, first for a solo player and
 * then for a team, where each dart also carries the uid of the member who threw it.
 */
#include "screens/game/cricket_pad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/value/uid.h"

namespace qv {
namespace {

constexpr auto kDouble = DartPadMultiplier::double_;
constexpr auto kTreble = DartPadMultiplier::treble;

TEST(CricketPadTest, AKeyEntersTheDartOfItsNumberUnderTheChosenRing) {
  struct Case {
    int number;
    std::optional<DartPadMultiplier> ring;
    std::string label;
    std::int64_t value;
    std::int64_t index;
  };
  // In every case the index is the number minus 10, whatever the ring: 20 gives 10, the bull 15
  // and a miss -10. The ring changes label and value only where it exists: a treble 25 stays a
  // single worth 25, and a miss stays 0.
  const std::vector<Case> cases = {
      {20, kDouble, "D20", 40, 10},    {25, kTreble, "25", 25, 15}, {25, kDouble, "Bull", 50, 15},
      {10, std::nullopt, "10", 10, 0}, {0, kDouble, "0", 0, -10},   {0, kTreble, "0", 0, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CricketScore dart = cricketKeyDart(c.number, c.ring);
    EXPECT_EQ(dart->label, c.label);
    EXPECT_EQ(dart->value, c.value);
    EXPECT_EQ(dart->index, c.index);
    EXPECT_EQ(dart->number, c.number);
    EXPECT_FALSE(dart->score.has_value()) << "no points before the controller books it";
    EXPECT_FALSE(dart->uid.empty());
  }
  // Two presses of the same key must give separate darts, so the uid cannot be derived from number
  // and ring.
  EXPECT_NE(cricketKeyDart(20, std::nullopt)->uid, cricketKeyDart(20, std::nullopt)->uid);
}

TEST(CricketPadTest, TheScoreLogColoursADartByItsText) {
  // Case is ignored, and the text alone decides: "25" is plain although "SBull" has a tone of its
  // own.
  const std::vector<std::pair<std::string, CricketDartTone>> cases = {
      {"T20", CricketDartTone::treble},       {"t20", CricketDartTone::treble},
      {"D16", CricketDartTone::doubleRing},   {"Bull", CricketDartTone::doubleRing},
      {"DBull", CricketDartTone::doubleRing}, {"SBull", CricketDartTone::singleBull},
      {"0", CricketDartTone::miss},           {"MiSs", CricketDartTone::miss},
      {"25", CricketDartTone::plain},         {"20", CricketDartTone::plain},
  };
  for (const auto& [text, tone] : cases) EXPECT_EQ(cricketDartTone(text), tone) << text;
}

// Number, value and index stay those of a single 20 whatever the label, so expectations may rest
// only on label, points and member.
CricketScore scored(const std::string& label, std::int64_t points, const std::string& member = "") {
  const CricketScore dart(CricketScore::Args{.id = 0,
                                             .number = 20,
                                             .label = label,
                                             .value = 20,
                                             .score = points,
                                             .index = 10,
                                             .uid = generateUid()});
  if (member.empty()) return dart;
  return CricketTeamScore(dart, member);
}

TEST(CricketPadTest, TheScoreLogHasARowPerRoundAndATeamMembersColumnHoldsOnlyTheirDarts) {
  const CricketPlayer ann(CricketPlayer::Args{.name = "Ann"});
  // Empty slots pad the second round to three entries; they must not count as darts.
  const std::vector<std::optional<CricketScore>> soloLog = {
      scored("T20", 40), scored("20", 0), scored("0", 0), scored("20", 20), std::nullopt, std::nullopt};
  const ICricketParticipant solo(ann.copyWith({.gameScore = CricketGameScore({.scoreLog = soloLog})}));
  const CricketLogView view = cricketScoreLog(solo);
  EXPECT_EQ(view.columns, std::vector<std::string>{"Ann"});
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0][0].darts.size(), 3u);
  EXPECT_EQ(view.rows[0][0].points, 40);
  EXPECT_EQ(view.rows[1][0].darts.size(), 1u) << "a round of one dart";
  EXPECT_EQ(view.rows[1][0].points, 20);

  const CricketPlayer first(CricketPlayer::Args{.name = "First"});
  const CricketPlayer second(CricketPlayer::Args{.name = "Second"});
  // The seventh dart opens the second row, in the place of First's first dart, yet its member uid
  // must put it in Second's column.
  const std::vector<std::optional<CricketScore>> teamLog = {
      scored("T20", 0, first->uid),  scored("T19", 0, first->uid), scored("T18", 0, first->uid),
      scored("20", 20, second->uid), scored("0", 0, second->uid),  scored("0", 0, second->uid),
      scored("20", 20, second->uid)};
  const CricketTeam team(CricketTeam::Args{.name = "Pair",
                                           .gameScore = CricketGameScore({.scoreLog = teamLog}),
                                           .players = std::vector<CricketPlayer>{first, second}});
  const CricketLogView pair = cricketScoreLog(ICricketParticipant(team));
  EXPECT_EQ(pair.columns, (std::vector<std::string>{"First", "Second"}));
  // Stops the test here on a wrong row count, before the indexing below could run past the end.
  ASSERT_EQ(pair.rows.size(), 2u) << "seven darts of two members: two rows of six";
  EXPECT_EQ(pair.rows[0][0].darts.size(), 3u);
  EXPECT_EQ(pair.rows[0][1].points, 20);
  EXPECT_TRUE(pair.rows[1][0].darts.empty()) << "First threw nothing in the second stretch";
  ASSERT_EQ(pair.rows[1][1].darts.size(), 1u);
  EXPECT_EQ(pair.rows[1][1].darts[0]->label, "20");
}

}  // namespace
}  // namespace qv
