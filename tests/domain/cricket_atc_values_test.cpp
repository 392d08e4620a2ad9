/*
 * Exercises the cricket and Atc values and the common game wrapper where rules go beyond a plain
 * round trip: absent against empty input, clearing a field through copyWith, the class kept behind
 * a wrapper, and ids derived from participants. Input is mostly built with mapOf or an argument
 * struct, then decoded or copied and read back. No fixed clock or random source is installed, so
 * the tests either pass uids by hand or count on generated ones being different.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "domain/game.h"
#include "domain/value/clock.h"
#include "domain/value/mapping_error.h"

namespace qv {
namespace {

// An empty list gives an empty map, which the tests use as input with all keys absent.
Dynamic mapOf(std::initializer_list<Dynamic::Entry> entries) { return Dynamic(Dynamic::Map(entries)); }

// An absent map is filled with the twelve defaults, but an empty one that was given on purpose
// stays empty, both in the constructor and in decoding.
TEST(CricketValuesTest, SettingsTargetNumbersDefaultOnlyWhenAbsent) {
  const CricketGameSettings settings;
  EXPECT_EQ(settings->targetNumbers.keys(), (std::vector<std::string>{"10", "11", "12", "13", "14", "15",
                                                                      "16", "17", "18", "19", "20", "25"}));
  for (const auto& [key, status] : settings->targetNumbers) {
    EXPECT_TRUE(status->enabled) << key;
    EXPECT_FALSE(status->closed) << key;
  }
  const OrderedMap<std::string, CricketTargetNumberStatus> none;
  EXPECT_TRUE(CricketGameSettings({.targetNumbers = none})->targetNumbers.empty());
  EXPECT_TRUE(
      CricketGameSettings::fromMap(mapOf({{"target_numbers", Dynamic::Map{}}}))->targetNumbers.empty());
  EXPECT_EQ(CricketGameSettings::fromMap(mapOf({}))->targetNumbers.size(), 12u);
  // Passing nullopt ends with the twelve defaults, not with an empty map.
  EXPECT_EQ(settings.copyWith({.targetNumbers = std::nullopt})->targetNumbers.size(), 12u);
  // Both flags are required: unlike the settings, this class does not fill in a missing key.
  EXPECT_THROW(CricketTargetNumberStatus::fromMap(mapOf({{"enabled", true}})), MappingError);
  EXPECT_THROW(CricketTargetNumber::fromMap(mapOf({{"score", 1}})), MappingError);
}

// A team dart can be stored wherever a plain dart is expected and keeps its class and player id
// there, through maps, copies and conversions.
TEST(CricketValuesTest, TeamDartsStandWhereDartsDo) {
  const CricketScore dart({.number = 20, .label = "T20", .value = 60, .index = 10, .uid = "d"});
  const CricketTeamScore teamDart(dart, "member");
  EXPECT_EQ(teamDart.playerId(), "member");
  EXPECT_EQ(teamDart->uid, "d");
  EXPECT_EQ(teamDart->index, 10);
  EXPECT_NE(CricketScore(teamDart), dart) << "a team dart is another class";

  const CricketTypedScore typed({.dart1 = dart, .dart2 = teamDart, .isRoundFinished = false});
  EXPECT_TRUE(typed->dart2->isTeamScore());
  const Dynamic map = typed.toMap();
  // Looking up an absent key gives a null pointer, which is how the next line shows that a plain
  // dart writes no player id.
  EXPECT_EQ(map.find("dart2")->find("player_id")->asText(), "member");
  EXPECT_EQ(map.find("dart1")->find("player_id"), nullptr);
  EXPECT_EQ(CricketTypedScore::fromMap(map), typed) << "the team dart decodes as one again";

  // The two text forms order their fields differently: the team dart has uid second and index
  // before score, the plain dart has score before index and uid last.
  EXPECT_EQ(teamDart.toString(),
            "CricketTeamScore(id: 0, uid: d, number: 20, label: T20, value: 60, index: 10, score: null, "
            "playerId: member)");
  EXPECT_EQ(dart.toString(),
            "CricketScore(id: 0, number: 20, label: T20, value: 60, score: null, index: 10, uid: d)");

  // Copying through the plain type must not strip the player id. The assertion comes first because
  // the result is dereferenced right after it.
  const CricketScore scored = CricketScore(teamDart).copyWith({.score = 40});
  ASSERT_TRUE(CricketTeamScore::from(scored));
  EXPECT_EQ(CricketTeamScore::from(scored)->playerId(), "member");
  // In copyWith nullopt is a value of its own: it resets the score from 40 to null, whereas
  // leaving the field out would keep 40.
  EXPECT_EQ(scored.copyWith({.score = std::nullopt})->score, std::nullopt);

  const CricketTypedScore cleared = typed.copyWith({.dart1 = std::nullopt});
  EXPECT_EQ(cleared->dart1, std::nullopt);
  EXPECT_EQ(cleared->dart2, typed->dart2);
  EXPECT_FALSE(cleared->isRoundFinished);
}

TEST(CricketValuesTest, StatisticsDefaultsAndSelectors) {
  const CricketStatistics stats;
  // The keys are integers here, and 0 is added to the twelve target numbers of the settings.
  EXPECT_EQ(stats->singlesDoublesTrebles.keys(),
            (std::vector<std::int64_t>{0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}));
  EXPECT_TRUE(CricketStatistics({.singlesDoublesTrebles = OrderedMap<std::int64_t, CricketTargetNumber>{}})
                  ->singlesDoublesTrebles.empty());
  // A selector returns a variant, so std::get must name the exact type held; another type would
  // throw.
  EXPECT_EQ(std::get<std::int64_t>(stats.copyWith({.matchesWon = 1})[CricketStatsFields::matchesWon]), 1);
  EXPECT_EQ(std::get<CricketTargetNumber>(stats[CricketStatsFields::singlesDoublesTreblesTotal]),
            CricketTargetNumber::zero());
  // The extra parentheses are needed: the comma between the template arguments would otherwise
  // split the macro's arguments.
  EXPECT_EQ((std::get<OrderedMap<std::int64_t, CricketTargetNumber>>(
                stats[CricketStatsFields::singlesDoublesTrebles])),
            stats->singlesDoublesTrebles);
  // The uid is shared, so the single microsecond between the dates is what must make the two
  // unequal.
  const CricketStatistics later({.date = stats->date.addMicroseconds(1), .uid = stats->uid});
  EXPECT_NE(CricketStatistics({.date = stats->date, .uid = stats->uid}), later);

  const CricketGameStatistics game;
  EXPECT_EQ(game->setsStats.keys(), std::vector<std::int64_t>{1});
  EXPECT_EQ(game->legsStats.at(1).keys(), std::vector<std::int64_t>{1});
  // A set drops duplicates, so a size of 3 shows that match, set and leg statistics have separate
  // uids.
  const std::set<std::string> uids{game->matchStats->uid, game->setsStats.at(1)->uid,
                                   game->legsStats.at(1).at(1)->uid};
  EXPECT_EQ(uids.size(), 3u);
  // The map keeps the integer 1, but JSON text turns it into "1", so decoding in the next line
  // must convert it back.
  EXPECT_EQ(game.toMap().find("sets_stats")->asMap().front().key, Dynamic(1)) << "integer keys stay integers";
  EXPECT_EQ(CricketGameStatistics::fromJson(game.toJson())->setsStats.keys(), std::vector<std::int64_t>{1});
}

TEST(CricketValuesTest, GameAndParticipants) {
  const CricketPlayer a({.uid = "A"});
  const CricketPlayer b;
  // The scores are both defaults, yet they were generated separately for the two players and so
  // are not equal.
  EXPECT_NE(a->gameScore, b->gameScore);
  EXPECT_NE(a->gameStatistics, b->gameStatistics);
  // Cricket leaves both ids empty even when there are participants, whereas an AtcGame fills them
  // from the first one.
  const CricketGame game({.participants = OrderedMap<std::string, ICricketParticipant>{{"A", a}, {"B", b}}});
  EXPECT_EQ(game->currentParticipantId, "");
  EXPECT_EQ(game->viewParticipantId, "");
  EXPECT_THROW(CricketBot::fromMap(mapOf({})), MappingError);

  const ICricketParticipant bot = CricketBot({.level = 4, .name = "Bot"});
  // Copying through the interface must give a bot again, with its level and uid, although just two
  // shared fields are named.
  const ICricketParticipant copy =
      bot.copyWith({.startedFirst = true, .gameScore = CricketGameScore({.totalScore = 15})});
  EXPECT_EQ((*copy.bot())->level, 4);
  EXPECT_EQ(copy.gameScore()->totalScore, 15);
  EXPECT_EQ(copy.uid(), bot.uid());
  EXPECT_TRUE(isBotParticipant(copy));
}

TEST(AtcValuesTest, DefaultsParticipantsAndStatisticsRoundTrip) {
  const AtcGameSettings settings;
  EXPECT_EQ(settings->targetMode, AtcTargetMode::doubles);
  EXPECT_TRUE(settings->oneDartPerDouble);
  EXPECT_EQ(settings->sets, 1);
  EXPECT_EQ(settings->legs, 1);
  EXPECT_EQ(settings->winType, WinType::firstTo);
  // An unknown mode is an error and does not fall back to the default.
  EXPECT_THROW(AtcGameSettings::fromJson(R"({"target_mode":"standard"})"), MappingError);

  const AtcScore score = AtcScore::fromMap(mapOf({}));
  EXPECT_EQ(score->targetNum, 1);
  EXPECT_EQ(score->hits, 0);
  EXPECT_EQ(score->dartsUsed, 3);
  EXPECT_TRUE(score->history.empty());
  EXPECT_THROW(AtcBot::fromMap(mapOf({})), MappingError);

  const AtcPlayer a({.uid = "A"});
  const AtcPlayer b({.uid = "B"});
  // Insertion order matters here, since the first entry supplies the default ids.
  const OrderedMap<std::string, IAtcParticipant> both{{"A", a}, {"B", b}};
  EXPECT_EQ(AtcGame({.participants = both})->currentParticipantId, "A");
  EXPECT_EQ(AtcGame({.participants = both})->viewParticipantId, "A");
  EXPECT_EQ(AtcGame()->currentParticipantId, "");
  // The two ids are defaulted independently: choosing B as current leaves the view on A.
  const AtcGame second({.currentParticipantId = "B", .participants = both});
  EXPECT_EQ(second->viewParticipantId, "A");
  // Clearing the id derives it again, so B becomes A and not an empty text.
  EXPECT_EQ(second.copyWith({.currentParticipantId = std::nullopt})->currentParticipantId, "A");
  // The default is taken from the participants of the copy, not of the source, so an emptied map
  // gives "" and not "A".
  EXPECT_EQ(second
                .copyWith({.currentParticipantId = std::nullopt,
                           .participants = OrderedMap<std::string, IAtcParticipant>{}})
                ->currentParticipantId,
            "");

  // The stored statistics come back with the same counts under the same text keys, dates in UTC.
  const AtcGameStatistics stats(
      {.matchStats = AtcStatistics({.rounds = 4, .dartsThrown = 12, .hitRate = 25.0})});
  const AtcGameStatistics back = AtcGameStatistics::fromJson(stats.toJson());
  EXPECT_EQ(back->setsStats.keys(), std::vector<std::string>{"1"});
  EXPECT_EQ(back->legsStats.at("1").keys(), std::vector<std::string>{"1"});
  EXPECT_EQ(back->matchStats->hitRate, 25.0);
  // The instant is kept to the microsecond, but the UTC mark counts in equality, hence the
  // inequality below.
  EXPECT_TRUE(back->matchStats->date.isUtc());
  EXPECT_EQ(back->matchStats->date.microsecondsSinceEpoch(),
            stats->matchStats->date.microsecondsSinceEpoch());
  EXPECT_NE(back, stats) << "a local date comes back as UTC";
}

TEST(IGameTest, TellsTheGameTypeAndTheWinner) {
  const X01Player winner({.name = "Ann"});
  const IGame x01 = X01Game().copyWith({.winner = IX01Participant(winner)});
  EXPECT_EQ(x01.gameType(), GameType::x01);
  EXPECT_EQ(x01.winnerName(), "Ann");
  // The type follows from the class of the game held, so a default game is enough to tell it.
  EXPECT_EQ(IGame(CricketGame()).gameType(), GameType::cricket);
  EXPECT_EQ(IGame(AtcGame()).gameType(), GameType::aroundTheClock);
  // Without a winner the name is nullopt, which callers can tell from a winner with an empty name.
  EXPECT_EQ(IGame(AtcGame()).winnerName(), std::nullopt);
}

}  // namespace
}  // namespace qv
