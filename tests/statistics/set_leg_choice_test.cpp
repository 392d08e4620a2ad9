#include "statistics/set_leg_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/min_avg_max_fold.h"

namespace qv {
namespace {

using Keys = std::vector<std::string>;
using Level = DetailedGameStatistics;

X01Statistics rounds(std::int64_t n) { return X01Statistics({.rounds = n}); }

// Per-leg records under set -> legs, each record marked by its rounds so the shown one can be told.
X01GameStatistics x01Legs(const std::vector<std::pair<std::string, Keys>>& sets) {
  OrderedMap<std::string, X01Statistics> setsStats;
  OrderedMap<std::string, OrderedMap<std::string, X01Statistics>> legsStats;
  for (const auto& [set, legs] : sets) {
    setsStats.set(set, rounds(std::stoll(set) * 100));
    OrderedMap<std::string, X01Statistics> records;
    for (const auto& leg : legs) records.set(leg, rounds(std::stoll(set) * 100 + std::stoll(leg)));
    legsStats.set(set, std::move(records));
  }
  return X01GameStatistics({.matchStats = rounds(1), .setsStats = setsStats, .legsStats = legsStats});
}

TEST(SetLegChoice, X01OffersEveryMembersKeysInNumberOrder) {
  // Anna played legs 1-3 of set 1 and set 2; Ben also a set 10 (stored before set 2) and a leg 2 in set 2.
  const std::vector<X01StatsPanelSource> panels = {
      {"anna", x01Legs({{"1", {"1", "2", "3"}}, {"2", {"1"}}})},
      {"ben", x01Legs({{"1", {"1"}}, {"10", {"1"}}, {"2", {"2", "1"}}})},
  };
  SetLegSelections<std::string> picks;
  auto anna = x01SetLegChoice(Level::legs, panels, "anna", picks);
  EXPECT_EQ(anna.setKeys, (Keys{"1", "2", "10"}));
  EXPECT_EQ(anna.currentSet, "1");
  EXPECT_EQ(anna.legKeys, (Keys{"1", "2", "3"}));
  EXPECT_EQ(anna.currentLeg, "1");

  picks = picks.chooseLeg("anna", "3");
  EXPECT_EQ(
      x01LevelRecord(Level::legs, panels[0].statistics, x01SetLegChoice(Level::legs, panels, "anna", picks))
          ->rounds,
      103);
  // A new set forgets the leg: the first leg of set 2 in number order, not leg 3 nor the stored order.
  picks = picks.chooseSet("anna", "2", Level::legs);
  anna = x01SetLegChoice(Level::legs, panels, "anna", picks);
  EXPECT_EQ(anna.legKeys, (Keys{"1", "2"}));
  EXPECT_EQ(anna.currentLeg, "1");
  // Ben's leg 2 of set 2 is offered to Anna too; she has none, so she sees a fresh record.
  picks = picks.chooseLeg("anna", "2");
  const X01Statistics shown =
      x01LevelRecord(Level::legs, panels[0].statistics, x01SetLegChoice(Level::legs, panels, "anna", picks));
  EXPECT_EQ(shown->rounds, 0);
  EXPECT_TRUE(isEmptyMinAvgMax(shown->roundScore));
  // Ben's own choice is untouched by Anna's.
  EXPECT_EQ(x01SetLegChoice(Level::legs, panels, "ben", picks).currentSet, "1");
}

TEST(SetLegChoice, X01CurrentKeyFallsBack) {
  const std::vector<X01StatsPanelSource> panels = {{"anna", x01Legs({{"2", {"1"}}, {"1", {"1"}}})}};
  const X01StatsPanelSource odd{"odd",
                                X01GameStatistics({.setsStats = {{"x", rounds(7)}, {"3", rounds(3)}}})};
  struct Case {
    const char* name;
    std::vector<X01StatsPanelSource> panels;
    Level level;
    SetLegSelections<std::string> picks;
    Keys setKeys;
    std::string currentSet;
    std::int64_t shownRounds;
  };
  const std::vector<Case> cases = {
      {"match level offers nothing", panels, Level::match, {}, {}, "1", 1},
      {"first key when nothing picked", panels, Level::sets, {}, {"1", "2"}, "1", 100},
      {"the pick when offered",
       panels,
       Level::sets,
       SetLegSelections<std::string>().chooseSet("anna", "2", Level::sets),
       {"1", "2"},
       "2",
       200},
      {"first key when the pick is not offered",
       panels,
       Level::sets,
       SetLegSelections<std::string>().chooseSet("anna", "9", Level::sets),
       {"1", "2"},
       "1",
       100},
      {"a key that is not a number orders as 0", {odd}, Level::sets, {}, {"x", "3"}, "x", 7},
      {"no keys at all: set 1 and a fresh record",
       {{"anna", X01GameStatistics({.setsStats = {}})}},
       Level::sets,
       {},
       {},
       "1",
       0},
  };
  for (const auto& c : cases) {
    const auto choice = x01SetLegChoice(c.level, c.panels, c.panels[0].uid, c.picks);
    EXPECT_EQ(choice.setKeys, c.setKeys) << c.name;
    EXPECT_EQ(choice.currentSet, c.currentSet) << c.name;
    EXPECT_TRUE(choice.legKeys.empty()) << c.name;
    EXPECT_EQ(x01LevelRecord(c.level, c.panels[0].statistics, choice)->rounds, c.shownRounds) << c.name;
  }
}

TEST(SetLegChoice, AtcOffersOnlyItsOwnKeys) {
  const auto record = [](std::int64_t n) { return AtcStatistics({.rounds = n}); };
  // Sets stored as 3 then 1; a key that is not a number reads as 1.
  const AtcGameStatistics stats(
      {.matchStats = record(1),
       .setsStats = {{"3", record(300)}, {"1", record(100)}},
       .legsStats = {{"3", {{"2", record(302)}, {"1", record(301)}}}, {"x", {{"1", record(101)}}}}});
  SetLegSelections<std::int64_t> picks;
  auto sets = atcSetLegChoice(Level::sets, stats, "anna", picks);
  EXPECT_EQ(sets.setKeys, (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(sets.currentSet, 3);  // first as stored
  EXPECT_EQ(atcLevelRecord(Level::sets, stats, sets)->rounds, 300);

  auto legs = atcSetLegChoice(Level::legs, stats, "anna", picks);
  EXPECT_EQ(legs.setKeys, (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(legs.legKeys, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(legs.currentLeg, 2);
  EXPECT_EQ(atcLevelRecord(Level::legs, stats, legs)->rounds, 302);

  // Set "x" is offered as 1, but records are found under "1" only: none here.
  picks = picks.chooseSet("anna", 1, Level::legs);
  legs = atcSetLegChoice(Level::legs, stats, "anna", picks);
  EXPECT_EQ(legs.currentSet, 1);
  EXPECT_TRUE(legs.legKeys.empty());
  EXPECT_EQ(atcLevelRecord(Level::legs, stats, legs)->rounds, 0);

  const AtcGameStatistics none({.setsStats = {}, .legsStats = {}});
  const auto empty = atcSetLegChoice(Level::legs, none, "anna", {});
  EXPECT_EQ(empty.currentSet, 1);
  EXPECT_EQ(empty.currentLeg, 1);
  EXPECT_EQ(atcLevelRecord(Level::legs, none, empty)->rounds, 0);
}

}  // namespace
}  // namespace qv
