/*
 * Checks how finished and open Atc games become one statistics row per player or team, and how
 * those rows are then sorted, filtered and paged. gameOn builds the games, giving every
 * participant the same match record, and atcPlayerStats and atcTeamStats regroup those records by
 * uid and day. The paging test skips the games and fills rows by hand, since only the names matter
 * there.
 */
#include "statistics/atc_participant_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

AtcPlayer player(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

// A finished or open game of `participants` on `day` at `hour`; `rounds` marks each participant's match
// record.
AtcGame gameOn(int day, int hour, const std::vector<IAtcParticipant>& participants, std::int64_t rounds,
               std::optional<IAtcParticipant> winner = std::nullopt) {
  // Keyed by uid, so a participant listed twice would appear once.
  OrderedMap<std::string, IAtcParticipant> map;
  for (const auto& p : participants) {
    const AtcGameStatistics statistics(AtcGameStatistics::Args{
        .matchStats = AtcStatistics(AtcStatistics::Args{.rounds = rounds, .hitRate = 25.0})});
    // The participant holds one of several kinds; each is copied with the statistics added and
    // wrapped again, leaving the caller's object as it was.
    map.set(p.uid(), std::visit(
                         [&](const auto& kind) {
                           return IAtcParticipant(kind.copyWith({.gameStatistics = statistics}));
                         },
                         p.kind()));
  }
  AtcGame::Args args{.status = winner ? GameStatus::finished : GameStatus::onGoing,
                     .participants = map,
                     .date = DateTime::local(2026, 3, day, hour)};
  // The winner is taken from the map so that it is the copy carrying the statistics. It must be
  // one of the participants, or the lookup has nothing to return.
  if (winner) args.winner = map.at(winner->uid());
  return AtcGame(std::move(args));
}

TEST(AtcParticipantStatsTest, PlayersAndTeamsGetOneRowWithTheirGamesByDay) {
  const AtcPlayer ann = player("Ann");
  const AtcPlayer member = player("Member");
  const AtcTeam team(
      AtcTeam::Args{.name = "Pair", .players = std::vector<AtcPlayer>{member, player("Other")}});
  const AtcBot bot = AtcBot::withLevel(4);
  // The rounds 1 to 4 number the games, so each record found later can be traced to its game.
  const std::vector<AtcGame> games = {
      gameOn(1, 9, {IAtcParticipant(ann), IAtcParticipant(bot)}, 1, IAtcParticipant(ann)),
      gameOn(1, 12, {IAtcParticipant(team), IAtcParticipant(ann)}, 2, IAtcParticipant(team)),
      gameOn(1, 18, {IAtcParticipant(ann)}, 3),
      gameOn(2, 10, {IAtcParticipant(ann), IAtcParticipant(member)}, 4),
  };

  const auto players = atcPlayerStats(games);
  EXPECT_EQ(players.keys(), (std::vector<std::string>{ann->uid, member->uid}))
      << "bots make no row; a member only where it played as a player";
  const AtcPlayerStats& row = players.at(ann->uid);
  EXPECT_EQ(row.name, "Ann");
  EXPECT_EQ(row.id, atcPlayerStats(games).at(ann->uid).id) << "the id is a fixed hash of the uid";
  // The games at 9, 12 and 18 o'clock share one key, the midnight of their day.
  ASSERT_EQ(row.aggregatedStatistics.keys(),
            (std::vector<DateTime>{DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 2)}));
  struct Record {
    std::int64_t rounds;
    std::int64_t matchesWon;
  };
  std::vector<Record> seen;
  for (const auto& [day, records] : row.aggregatedStatistics) {
    for (const auto& r : records) {
      seen.push_back({r->rounds, r->matchesWon});
      EXPECT_EQ(r->date, day);
      EXPECT_DOUBLE_EQ(r->hitRate, 25.0);
    }
  }
  ASSERT_EQ(seen.size(), 4u);
  // The records were built without a match win, so the 1 has to come from the game's winner. Ann
  // wins only the first game: the team wins the second, and the last two are still open.
  const std::vector<Record> expected = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].rounds, expected[i].rounds) << i;
    EXPECT_EQ(seen[i].matchesWon, expected[i].matchesWon) << i;
  }

  const auto teams = atcTeamStats(games);
  ASSERT_EQ(teams.keys(), std::vector<std::string>{team->uid});
  EXPECT_EQ(teams.at(team->uid).aggregatedStatistics.at(DateTime::local(2026, 3, 1)).front()->matchesWon, 1);
}

TEST(AtcParticipantStatsTest, PagesSortByNameWhateverItsCaseFilterByNameAndStopAtTheEnd) {
  OrderedMap<std::string, AtcPlayerStats> rows;
  // Comparing raw characters would put Anton and Bob before anna, because capitals sort first; the
  // mixed cases expose that.
  for (const char* name : {"anna", "Bob", "carl", "Joanna", "Anton"}) {
    AtcPlayerStats row;
    row.uid = std::string("uid-") + name;
    row.name = name;
    rows.set(row.uid, row);
  }
  const auto names = [](const OrderedMap<std::string, AtcPlayerStats>& page) {
    std::vector<std::string> out;
    for (const auto& [uid, row] : page) out.push_back(row.name);
    return out;
  };
  struct Case {
    std::string filter;
    bool descending;
    std::int64_t offset;
    std::vector<std::string> page;
  };
  for (const Case& c : std::vector<Case>{
           {"", false, 0, {"anna", "Anton", "Bob", "carl", "Joanna"}},
           {"", true, 0, {"Joanna", "carl", "Bob", "Anton", "anna"}},
           {"an", false, 0, {"anna", "Anton", "Joanna"}},
           {"an", false, 2, {"Joanna"}},
           {"", false, 5, {}},
           {"zz", false, 0, {}},
       }) {
    // The offset counts within the filtered and sorted rows: "an" matches anna, Anton and Joanna,
    // so offset 2 leaves Joanna. An offset equal to the row count gives an empty page.
    EXPECT_EQ(names(atcStatsPage(rows, c.filter, c.descending, c.offset)), c.page) << c.filter << c.offset;
  }
  EXPECT_EQ(atcStatsFiltered(rows, "an").size(), 3u);
}

}  // namespace
}  // namespace qv
