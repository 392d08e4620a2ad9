/*
 * Covers the X01 value types: their defaults, equality, copying, decoding and error texts. Fields
 * are read through ->, and copyWith returns a changed copy while the source stays as it was. Three
 * cases run through the tests: a field left out, given null or given a value, and whether null
 * sticks or turns into a default depends on the field. Unset uids are generated, so tests that
 * compare separately built objects fix the uid, and those that look for a fresh object check that
 * it differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "domain/player.h"
#include "domain/user.h"
#include "domain/value/clock.h"
#include "domain/value/mapping_error.h"
#include "domain/value/random_source.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"

namespace qv {
namespace {

Dynamic mapOf(std::initializer_list<Dynamic::Entry> entries) { return Dynamic(Dynamic::Map(entries)); }

// Runs one decoding and returns the error text. A MappingError is the only exception turned into
// text; anything else escapes and fails the test. The marker for a decoding that went through
// matches no expected message.
std::string decodeError(const auto& decode) {
  try {
    decode();
  } catch (const MappingError& error) {
    return error.what();
  }
  return "(decoded)";
}

TEST(X01ScoreTest, DefaultsEqualityAndHash) {
  const X01Score a;
  EXPECT_EQ(a->id, 0);
  EXPECT_EQ(a->number, 0);
  EXPECT_EQ(a->dartsUsed, 3);
  EXPECT_EQ(a->remainingScoreNum, 0);
  EXPECT_EQ(a->label, "");
  EXPECT_EQ(a->dartsUsedOnDouble, 0);
  EXPECT_EQ(a->history, std::vector<std::int64_t>{});
  EXPECT_EQ(a->uid.size(), 36u);
  EXPECT_NE(a, X01Score()) << "each gets its own uid";

  // The fixed uid matters: with generated ones no two results would be equal, whatever the
  // history.
  const auto make = [](std::vector<std::int64_t> history) {
    return X01Score({.number = 60, .label = "T20", .history = std::move(history), .uid = "u"});
  };
  EXPECT_EQ(make({60, 1}), make({60, 1}));
  EXPECT_EQ(make({60, 1}).hash(), make({60, 1}).hash());
  EXPECT_NE(make({60, 1}), make({1, 60}));
  EXPECT_NE(make({60, 1}), make({60, 2}));
}

TEST(X01ScoreTest, NullFieldsAreLeftOutAndDecodeToTheTableDefault) {
  const X01Score score({.number = 60, .label = std::nullopt, .uid = "u"});
  EXPECT_EQ(score->label, std::nullopt) << "an explicit null is kept";
  const Dynamic map = score.toMap();
  EXPECT_EQ(map.find("label"), nullptr);
  EXPECT_EQ(
      score.toJson(),
      R"({"id":0,"number":60,"darts_used":3,"remaining_score_num":0,"darts_used_on_double":0,"history":[],"uid":"u"})");
  // The round trip is not exact here: a null label has no key, and a missing key decodes to the
  // default "".
  EXPECT_EQ(X01Score::fromMap(map)->label, "");

  // One key is enough for a score; the other fields take the same defaults as in the constructor,
  // and the missing uid is generated.
  const Dynamic onlyNumber = mapOf({{"number", 60}});
  const X01Score first = X01Score::fromMap(onlyNumber);
  EXPECT_EQ(first->dartsUsed, 3);
  EXPECT_EQ(first->id, 0);
  EXPECT_NE(first, X01Score::fromMap(onlyNumber)) << "a fresh uid per decoding";
}

TEST(X01ScoreTest, CopyTellsLeftOutFromNull) {
  const X01Score source({.number = 60, .label = "T20", .dartsUsedOnDouble = 1, .history = {60}, .uid = "u"});
  struct Case {
    const char* name;
    // Each member of Copy can be left out, null or a value, which a plain optional could not tell
    // apart.
    X01Score::Copy copy;
    X01Score expected;
  };
  // Null on number means "keep", since number cannot hold null. Null on label, dartsUsedOnDouble
  // or history is stored, because those fields can.
  const Case cases[] = {
      {"nothing given", {}, source},
      {"non-nullable given null keeps", {.number = std::nullopt}, source},
      {"non-nullable given a value",
       {.number = 100, .remainingScoreNum = 401},
       X01Score({.number = 100,
                 .remainingScoreNum = 401,
                 .label = "T20",
                 .dartsUsedOnDouble = 1,
                 .history = {60},
                 .uid = "u"})},
      {"nullable given null ends null",
       {.label = std::nullopt, .dartsUsedOnDouble = std::nullopt, .history = std::nullopt},
       X01Score({.number = 60,
                 .label = std::nullopt,
                 .dartsUsedOnDouble = std::nullopt,
                 .history = std::nullopt,
                 .uid = "u"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const X01Score copy = source.copyWith(c.copy);
    EXPECT_EQ(copy, c.expected);
    EXPECT_EQ(copy->uid, "u");
  }
  EXPECT_EQ(source->label, "T20") << "the source never changes";
  EXPECT_EQ(X01Score({.history = {60}})->history, std::vector<std::int64_t>{60}) << "a list, not sixty zeros";
  const X01GameScore withLog({.scoreLog = {source}});
  EXPECT_TRUE(withLog.copyWith({.scoreLog = {}})->scoreLog.empty()) << "{} is an empty log, not left out";
  EXPECT_EQ(withLog.copyWith({})->scoreLog.size(), 1u);
  // A copy of a null label stays null: the constructor's default never applies in a copy.
  EXPECT_EQ(source.copyWith({.label = std::nullopt}).copyWith({.number = 1})->label, std::nullopt);
}

TEST(X01DecodingTest, LenientConversions) {
  struct Case {
    const char* name;
    Dynamic value;
    std::int64_t expectedNumber;
  };
  // Fractions are cut toward zero, so -12.9 gives -12 and not -13. Text is trimmed and may be a
  // decimal: " 7 " gives 7 and "12.9" gives 12.
  const Case numbers[] = {{"int", 12, 12},
                          {"text", "12", 12},
                          {"double", 12.9, 12},
                          {"negative double", -12.9, -12},
                          {"decimal text", "12.9", 12},
                          {"padded text", " 7 ", 7}};
  for (const auto& c : numbers) {
    EXPECT_EQ(X01Score::fromMap(mapOf({{"number", c.value}}))->number, c.expectedNumber) << c.name;
  }
  struct BoolCase {
    Dynamic value;
    bool expected;
  };
  // Numbers count as true unless they are zero, but text is true only when it is exactly "true";
  // "yes" and "TRUE" read as false without an error.
  const BoolCase flags[] = {{0, false},     {1, true},       {2.5, true}, {"true", true},
                            {"yes", false}, {"TRUE", false}, {true, true}};
  for (const auto& c : flags) {
    EXPECT_EQ(X01GameSettings::fromMap(mapOf({{"double_in", c.value}}))->doubleIn, c.expected)
        << c.value.toJson();
  }
  EXPECT_EQ(Player::fromMap(mapOf({{"name", 42}}))->name, "42") << "text takes the text form of any value";
}

TEST(X01DecodingTest, FailuresNameTheFieldAndNeverCrash) {
  struct Case {
    const char* name;
    std::function<void()> decode;
    // Left empty for the two bad JSON texts, where only the start of the message is compared.
    std::string message;
  };
  const std::string noEnum =
      "No enum value matches 'FirstTo', did you use the correct mode or case-style or forgot to "
      "specify a default value?";
  // The messages have one shape: the class being decoded, then the path of field names, then the
  // reason. A missing required parameter belongs to the class itself, so no field follows the
  // bracket.
  const Case cases[] = {
      {"required name",
       [] {
         User::fromMap(mapOf({{"email", "x"}}));
       },
       "Failed to decode (User): Parameter name is missing."},
      {"required null",
       [] {
         // A null counts as missing for a required field, with the same message as a left-out key.
         User::fromMap(mapOf({{"name", nullptr}}));
       },
       "Failed to decode (User): Parameter name is missing."},
      {"bot level", [] { X01Bot::fromMap(mapOf({})); },
       "Failed to decode (X01Bot): Parameter level is missing."},
      {"enum",
       [] {
         X01GameSettings::fromMap(mapOf({{"win_type", "FirstTo"}}));
       },
       "Failed to decode (X01GameSettings).win_type: " + noEnum},
      {"nested enum",
       [] {
         // The path grows with the nested field, but the class in brackets stays the outermost
         // one.
         X01Game::fromMap(mapOf({{"settings", mapOf({{"win_type", "FirstTo"}})}}));
       },
       "Failed to decode (X01Game).settings.win_type: " + noEnum},
      {"date type",
       [] {
         X01Game::fromMap(mapOf({{"date", true}}));
       },
       "Failed to decode (X01Game).date: Expected a value of type String or num, but got type bool."},
      {"date text",
       [] {
         X01Game::fromMap(mapOf({{"date", "yesterday"}}));
       },
       "Failed to decode (X01Game).date: Invalid date format 'yesterday'."},
      {"date range",
       [] {
         // A number is taken as milliseconds; the limit is 8'640'000'000'000'000, so this one is
         // past it.
         X01Game::fromMap(mapOf({{"date", std::int64_t{9'000'000'000'000'000}}}));
       },
       "Failed to decode (X01Game).date: DateTime out of range: 9000000000000000 ms"},
      {"number text",
       [] {
         X01Score::fromMap(mapOf({{"number", "sixty"}}));
       },
       "Failed to decode (X01Score).number: Invalid number 'sixty'."},
      {"number too big",
       [] {
         // 1e300 is a valid double but far beyond 64 bits, so the size has to be checked before
         // converting; a bare cast would be undefined.
         X01Score::fromMap(mapOf({{"number", 1e300}}));
       },
       "Failed to decode (X01Score).number: Number 1e+300 does not fit an int."},
      {"list expected",
       [] {
         X01Score::fromMap(mapOf({{"history", 5}}));
       },
       "Failed to decode (X01Score).history: Expected a value of type List<dynamic>, but got type int."},
      {"list item",
       [] {
         X01Score::fromMap(mapOf({{"history", Dynamic::List{1, Dynamic::List{}}}}));
       },
       "Failed to decode (X01Score).history: Expected a value of type num or String, but got type "
       "List<dynamic>."},
      {"interface",
       [] {
         IX01Participant::fromMap(mapOf({{"name", "x"}}));
       },
       "Failed to decode (IX01Participant): Cannot instantiate class IX01Participant, no valid constructor "
       "found."},
      {"participant in game",
       [] {
         // Unlike nested fields, map keys stay out of the path: nothing in the text mentions "a".
         X01Game::fromMap(mapOf({{"participants", mapOf({{"a", mapOf({})}})}}));
       },
       "Failed to decode (X01Game).participants: Cannot instantiate class IX01Participant, no valid "
       "constructor found."},
      {"not a map", [] { X01Score::fromMap(Dynamic(Dynamic::List{})); },
       "Failed to decode (X01Score): Expected a value of type Map<String, dynamic>, but got type "
       "List<dynamic>."},
      {"not json", [] { X01GameSettings::fromJson("{\"sets\": "); }, ""},
      {"deep json", [] { X01GameSettings::fromJson(std::string(100000, '[')); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = decodeError(c.decode);
    // rfind with position 0 can match only at the start, so this is a prefix test. The deep text
    // of 100000 open brackets must end in this error too, not in a stack overflow.
    if (c.message.empty()) {
      EXPECT_EQ(message.rfind("Failed to decode (X01GameSettings): ", 0), 0u) << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST(X01GameSettingsTest, DefaultsKeysAndPoints) {
  const X01GameSettings settings({.uid = "s"});
  EXPECT_EQ(
      settings.toJson(),
      R"({"id":0,"sets":1,"legs":5,"current_set":1,"current_leg":1,"score_input_type":"numbers",)"
      R"("win_type":"firstTo","double_in":false,"double_out":true,"two_legs_difference":false,"uid":"s","points":501})");
  EXPECT_EQ(X01GameSettings::fromMap(mapOf({}))->points, 501);
  EXPECT_EQ(X01GameSettings::fromMap(mapOf({{"points", 301}}))->points, 301);
  EXPECT_EQ(X01GameSettings::fromMap(mapOf({{"points", 301}}))->legs, 5);
  const auto copy = settings.copyWith({.legs = 3, .points = std::nullopt});
  EXPECT_EQ(copy->points, 501) << "null points take the default";
  EXPECT_EQ(copy->legs, 3);
  // An empty copy keeps 301: the default of 501 applies to a null, not to a field left out.
  EXPECT_EQ(X01GameSettings({.points = 301}).copyWith({})->points, 301);
}

TEST(X01GameScoreTest, DefaultsAndPerDartTotal) {
  const X01GameScore score;
  EXPECT_EQ(score->remainingScore->number, 501);
  EXPECT_EQ(score->remainingScore->remainingScoreNum, 0);
  EXPECT_EQ(score->typedScore->number, 0);
  EXPECT_EQ(score->typedScorePerDart, X01ScorePerDart());
  EXPECT_TRUE(score->scoreLog.empty());
  EXPECT_TRUE(score->legsAndSetsLogs.empty());
  EXPECT_TRUE(score->legsAndSetsWins->sets.empty());
  EXPECT_EQ(X01GameScore({.checkedScoresLog = std::nullopt})->checkedScoresLog, std::nullopt);

  // dart2 is left out and counts as zero: 20 + 60 = 80. Clearing dart3 leaves 20, and filling
  // dart2 with 5 gives 85, since both copies start from the same unchanged value.
  const X01ScorePerDart darts({.dart1 = X01Score({.number = 20}), .dart3 = X01Score({.number = 60})});
  EXPECT_EQ(darts.total(), 80);
  EXPECT_EQ(X01ScorePerDart().total(), 0);
  EXPECT_EQ(darts.copyWith({.dart3 = std::nullopt}).total(), 20);
  EXPECT_EQ(darts.copyWith({.dart2 = X01Score({.number = 5})}).total(), 85);
  EXPECT_EQ(darts.copyWith({})->dart3, darts->dart3);
}

TEST(X01ParticipantTest, KindsCopyThroughTheInterfaceAndKeepTheirFields) {
  const X01Bot bot({.level = 7, .name = "Bot", .uid = "b", .color = Color(0xFF2196F3)});
  // From here on the bot is used through the interface type, which must not lose what only a bot
  // has, such as its level.
  const IX01Participant held = bot;
  const X01GameScore newScore({.uid = "gs"});
  const IX01Participant copy = held.copyWith({.startedFirst = true, .gameScore = newScore});
  ASSERT_NE(copy.bot(), nullptr);
  EXPECT_EQ((*copy.bot())->level, 7);
  EXPECT_EQ(copy.name(), "Bot");
  EXPECT_EQ(copy.uid(), "b");
  EXPECT_EQ(copy.color(), Color(0xFF2196F3));
  EXPECT_TRUE(copy.startedFirst());
  // gameScore() returns a variant, as teams and single participants keep different score types;
  // std::get throws if the wrong one is held.
  EXPECT_EQ(std::get<X01GameScore>(copy.gameScore()), newScore);
  EXPECT_TRUE(isBotParticipant(copy));

  const IX01Participant team = X01Team({.name = "T"});
  // A team takes only its own score type, so a single participant's score is refused at run time.
  // Null is allowed and still leaves the team with a team score.
  EXPECT_THROW(team.copyWith({.gameScore = newScore}), std::invalid_argument);
  const IX01Participant cleared = team.copyWith({.gameScore = std::nullopt});
  EXPECT_TRUE(std::holds_alternative<X01TeamGameScore>(cleared.gameScore()));
  EXPECT_EQ(cleared.uid(), team.uid());

  const X01Team bare;
  EXPECT_TRUE(bare->players.empty());
  EXPECT_EQ(bare->currentPlayerId, "");
  const X01Team withPlayers = bare.copyWith({.players = std::vector<X01Player>{X01Player()}});
  EXPECT_EQ(withPlayers.copyWith({.players = std::nullopt})->players.size(), 0u);
  EXPECT_EQ(withPlayers.copyWith({.currentPlayerId = std::nullopt})->currentPlayerId, "");

  const X01Player player;
  const X01Player cleared2 = player.copyWith({.gameScore = std::nullopt});
  EXPECT_NE(cleared2->gameScore, player->gameScore) << "a new empty score, never none";
  EXPECT_EQ(X01Player::fromMap(mapOf({{"name", "A"}}))->gameScore->remainingScore->number, 501);
}

TEST(X01GameTest, CurrentAndViewedParticipantDefaultToTheFirst) {
  const X01Player a({.uid = "A"});
  const X01Player b({.uid = "B"});
  const OrderedMap<std::string, IX01Participant> both{{"A", a}, {"B", b}};
  const X01Game empty;
  EXPECT_EQ(empty->id, 0);
  EXPECT_EQ(empty->status, GameStatus::notStarted);
  EXPECT_EQ(empty->currentParticipantId, "");
  EXPECT_EQ(empty->viewParticipantId, "");
  EXPECT_EQ(empty->winner, std::nullopt);
  EXPECT_EQ(empty->settings->legs, 5);

  const X01Game game({.participants = both});
  EXPECT_EQ(game->currentParticipantId, "A");
  EXPECT_EQ(game->viewParticipantId, "A");
  // The two defaults are separate: naming B as current leaves the view on the first participant.
  const X01Game second({.currentParticipantId = "B", .participants = both});
  EXPECT_EQ(second->currentParticipantId, "B");
  EXPECT_EQ(second->viewParticipantId, "A");

  const X01Game won =
      second.copyWith({.winner = IX01Participant(b), .settings = X01GameSettings({.legs = 3})});
  // Null clears the winner, but on the fields below it brings back a default: a new uid, settings
  // with 5 legs instead of 3, and the first participant as current instead of B.
  EXPECT_EQ(won.copyWith({.winner = std::nullopt})->winner, std::nullopt);
  EXPECT_EQ(won.copyWith({})->winner, won->winner);
  EXPECT_NE(won.copyWith({.uid = std::nullopt})->uid, won->uid);
  EXPECT_EQ(won.copyWith({.settings = std::nullopt})->settings->legs, 5);
  EXPECT_EQ(won.copyWith({.currentParticipantId = std::nullopt})->currentParticipantId, "A");
  const X01Game saved = won.copyWith({.id = 42});
  EXPECT_EQ(saved->id, 42);
  EXPECT_EQ(saved->uid, won->uid);
  EXPECT_EQ(saved->date, won->date);
  EXPECT_EQ(saved->participants, won->participants);
}

TEST(X01StatisticsTest, DefaultsSelectorsAndHitAttemptsSum) {
  // Holds time still, so a date taken at any moment of the test equals any other.
  ManualClock clock(1'714'588'200'000'000);
  ScopedDefaultClock useClock(clock);
  const X01Statistics stats;
  EXPECT_EQ(stats->rounds, 0);
  EXPECT_EQ(stats->first9dartsAvg, std::nullopt);
  EXPECT_EQ(stats->date, DateTime::fromMicrosecondsSinceEpoch(1'714'588'200'000'000));
  EXPECT_EQ(stats->roundScore->min, std::nullopt);
  // A set drops duplicates, so four entries mean that no two records share a uid.
  const std::set<std::string> uids{stats->roundScore->uid, stats->oneDartScore->uid, stats->dartsPerLeg->uid,
                                   stats->checkout->uid};
  EXPECT_EQ(uids.size(), 4u);

  const X01Statistics figures({.legsWon = 2, .checkoutIntervals = CheckoutIntervals({.c170 = 1})});
  // The selector returns a variant. std::monostate stands for no figure, both for a field that is
  // null and for gamesPlayed, which gives none here even with legs won.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(figures[X01StatsFields::gamesPlayed]));
  EXPECT_EQ(std::get<std::int64_t>(figures[X01StatsFields::legsWon]), 2);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(figures[X01StatsFields::first9dartsAvg]));
  EXPECT_EQ(std::get<double>(figures.copyWith({.first9dartsAvg = 45.5})[X01StatsFields::first9dartsAvg]),
            45.5);
  EXPECT_EQ(std::get<MinAvgMax>(figures[X01StatsFields::checkout]), figures->checkout);
  EXPECT_EQ(figures->checkoutIntervals[X01CheckoutIntervalsStatFields::c170], 1);
  EXPECT_EQ(ScoreIntervals({.s0 = 4})[X01ScoreIntervalsStatFields::s0], 4);

  const X01Statistics decoded = X01Statistics::fromMap(mapOf({{"rounds", 12}}));
  EXPECT_EQ(decoded->rounds, 12);
  EXPECT_EQ(decoded->legsWon, 0);
  // No date was in the map, so the decoder took the current time, which the held clock makes
  // equal.
  EXPECT_EQ(decoded->date, stats->date);

  // Hits and attempts are added, 1 + 2 and 3 + 4; the id comes from the left side, and the uid is
  // new, belonging to neither operand.
  const HitAttempts sum = HitAttempts({.id = 5, .hit = 1, .attempts = 3, .uid = "a"}) +
                          HitAttempts({.id = 9, .hit = 2, .attempts = 4, .uid = "b"});
  EXPECT_EQ(sum->id, 5);
  EXPECT_EQ(sum->hit, 3);
  EXPECT_EQ(sum->attempts, 7);
  EXPECT_NE(sum->uid, "a");
  EXPECT_NE(sum->uid, "b");

  const X01Statistics changed = stats.copyWith({.rounds = 3, .roundScore = std::nullopt});
  EXPECT_EQ(changed->uid, stats->uid);
  EXPECT_EQ(changed->date, stats->date);
  EXPECT_NE(changed->roundScore, stats->roundScore) << "null takes a new record";

  // Defaults open with one set "1" that holds one leg "1". The match, the set and the leg each get
  // their own statistics record, so they compare unequal by uid although their figures match.
  const X01GameStatistics game;
  ASSERT_EQ(game->setsStats.keys(), std::vector<std::string>{"1"});
  ASSERT_EQ(game->legsStats.at("1").keys(), std::vector<std::string>{"1"});
  EXPECT_NE(game->matchStats, game->setsStats.at("1"));
  EXPECT_NE(game->setsStats.at("1"), game->legsStats.at("1").at("1"));
}

TEST(X01StatisticsTest, AggregatedRowsNeedTheirStartScore) {
  // The row's missing colour is picked at random, so a fixed seed keeps the test repeatable.
  SeededRandom random(3);
  ScopedDefaultRandom seeded(random);
  const auto row = X01TeamAggregatedStatistics::fromMap(mapOf({{"game_points", 501}}));
  EXPECT_EQ(row->gamePoints, 501);
  EXPECT_TRUE(row->players.empty());
  EXPECT_TRUE(row->aggregatedStatistics.empty());
  EXPECT_EQ(row->name, "");
  EXPECT_NE(std::find(kParticipantColors.begin(), kParticipantColors.end(), row->color),
            kParticipantColors.end());
  // Without game_points the row is refused, even with a name given.
  EXPECT_THROW(X01PlayerAggregatedStatistics::fromMap(mapOf({{"name", "x"}})), MappingError);
}

}  // namespace
}  // namespace qv
