/*
 * Pins the JSON text, equality, hash, text form and round trips of the domain's value classes,
 * built with default or nearly default arguments. The one test first writes the expected JSON as
 * strings, inner objects before the ones that contain them, then lists one case per class, and
 * last runs the checks. Expected text and checked values must agree on uid and date, so the
 * strings are made from a local clock and random source, and the same two objects become the
 * defaults before the checks run. The table stores factories instead of values, so no value takes
 * its uid or date too early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/app_settings.h"
#include "domain/atc_game.h"
#include "domain/cricket_aggregated_statistics.h"
#include "domain/cricket_game.h"
#include "domain/team.h"
#include "domain/user.h"
#include "domain/value/clock.h"
#include "domain/value/mapper_registry.h"
#include "domain/value/random_source.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "tests/support/scripted_random.h"

namespace qv {
namespace {

// Every uid and colour is fixed: the clock stands still and the random source draws zeros.
constexpr std::int64_t kNow = 1'714'588'200'000'000;  // 2024-05-01T18:30:00Z

// One row of the table. The class under test appears only inside the stored function, which lets
// rows for unrelated classes share one vector.
struct ClassCase {
  // Serves as the key looked up in the mapper registry, as the label in failure messages and,
  // unless another is given, as the expected start of the text form.
  std::string name;
  // Compared as plain text, so the order of members and the way a number is written count, not
  // just the values.
  std::string defaultJson;
  // Receives its own row as the argument. The row is copied into the vector after entry has built
  // it, so a reference captured there would point at a dead local.
  std::function<void(const ClassCase&)> check;
  // True when the value, or one nested in it, holds a date taken from the clock. It turns the
  // expected result of the round trip comparisons around.
  bool hasLocalDate = false;
  // A participant held through its interface shows the text form of its own class.
  std::string textTypeId;
};

// Checks one class through a value made twice in the same fixed surroundings: equality and hash,
// the default JSON text, the copy without changes, and the map and JSON round trips. A local date
// comes back as UTC, so such a value is not equal to its decoded self but encodes the same again.
template <class T>
ClassCase entry(std::string name, std::string defaultJson, std::function<T()> make, bool hasLocalDate = false,
                std::string textTypeId = "") {
  // The name is copied and not moved, because the last initializer may read it again: "Player"
  // with no text type gives "Player", while "IX01Participant" is given "X01Bot" and keeps that.
  ClassCase c{name, std::move(defaultJson), nullptr, hasLocalDate, textTypeId.empty() ? name : textTypeId};
  // Captures the factory by value, since the parameter is gone by the time the check runs.
  c.check = [make](const ClassCase& self) {
    // Two separate calls, so the equality below compares independently built values. It holds for
    // generated uids only while the clock and random source are fixed.
    const T a = make();
    const T b = make();
    EXPECT_EQ(a, b);
    // Equal values must hash alike, or hashed containers would lose them.
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.toJson(), self.defaultJson);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The bracket keeps a longer class name from passing: "X01Team(" does not match
    // "X01TeamScore(".
    EXPECT_EQ(a.toString().rfind(self.textTypeId + "(", 0), 0u) << a.toString();
    // Decided at compile time for each class: one without a Copy type skips the call, which is
    // then not even compiled. Where it exists, an argument with nothing set must leave the value
    // as it was.
    if constexpr (requires { typename T::Copy; }) {
      EXPECT_EQ(a.copyWith({}), a);
    }
    // The map path hands over the values as they are, the JSON path goes through text as well, so
    // the two are decoded and compared separately.
    const T fromMap = T::fromMap(a.toMap());
    const T fromJson = T::fromJson(a.toJson());
    // For dated classes this is the proof that the content survived, because the next two lines
    // expect those values to be unequal.
    EXPECT_EQ(fromJson.toJson(), self.defaultJson);
    // Compares the outcome with the negated flag, so inequality is demanded of dated values and
    // not merely allowed. For X01Player the flag is true and the comparison must give false.
    EXPECT_EQ(fromMap == a, !self.hasLocalDate);
    EXPECT_EQ(fromJson == a, !self.hasLocalDate);
    // A name that begins with "I" passes without being registered. In the table these are the
    // three participant interfaces, so a new class whose name starts with that letter would escape
    // the registry check too.
    EXPECT_TRUE(MapperRegistry::instance().contains(self.name) || self.name.starts_with("I"));
  };
  return c;
}

// Joins ready-made "key":value texts into one JSON object, without quoting or escaping anything.
// The text starts as one brace, so a size above 1 means a member is already there and a comma is
// due: members a and b give {a,b}, and an empty list gives {}.
std::string obj(std::initializer_list<std::string> members) {
  std::string out = "{";
  for (const auto& m : members) out += (out.size() > 1 ? "," : "") + m;
  return out + "}";
}

TEST(AllValuesTest, EveryClassBuildsComparesCopiesAndRoundTrips) {
  // Declared before the scoped defaults at the end of the test. Locals are destroyed in reverse
  // order, so the clock and the random source outlive the objects that refer to them.
  ManualClock clock(kNow);
  testing::ZeroRandom zero;
  // With both sources fixed the generated uid repeats, so this one string fits outer and nested
  // objects alike.
  const std::string u = "\"uid\":\"" + generateUid(clock, zero) + "\"";
  // The text is in UTC whatever the time zone of the machine, although the values themselves hold
  // a local date.
  const std::string date = "\"date\":\"2024-05-01T18:30:00.000Z\"";
  const std::string color = "\"color\":4294198070";

  // A default MinAvgMax writes just id and uid, so this one string can fill four members of the
  // statistics below.
  const std::string mam = obj({"\"id\":0", u});
  const std::string hit = obj({"\"id\":0", "\"hit\":0", "\"attempts\":0", u});
  const std::string si = obj({"\"id\":0", "\"s0\":0", "\"s1_29\":0", "\"s30_59\":0", "\"s60_99\":0",
                              "\"s100_139\":0", "\"s140_179\":0", "\"s180\":0", u});
  const std::string ci = obj({"\"id\":0", "\"c39\":0", "\"c40_69\":0", "\"c70_99\":0", "\"c100_129\":0",
                              "\"c130_169\":0", "\"c170\":0", u});
  // The uid and date stand in the middle here, before the nested objects. The cricket and Atc
  // statistics end with them, so the strings cannot be built from one common pattern.
  const std::string xs =
      obj({"\"id\":0", "\"rounds\":0", "\"legs_won\":0", "\"sets_won\":0", "\"matches_won\":0",
           "\"break_of_throw\":0", "\"hold_of_throw\":0", u, date, "\"round_score\":" + mam,
           "\"one_dart_score\":" + mam, "\"darts_per_leg\":" + mam, "\"checkout\":" + mam,
           "\"hit_attempts\":" + hit, "\"score_intervals\":" + si, "\"checkout_intervals\":" + ci});
  // Fresh game statistics already hold one set and one leg, both under key 1. The legs are nested
  // two levels deep, which is why the key appears twice.
  const std::string xgs = obj({"\"id\":0", u, "\"match_stats\":" + xs, "\"sets_stats\":{\"1\":" + xs + "}",
                               "\"legs_stats\":{\"1\":{\"1\":" + xs + "}}"});
  // The number is the one part that varies: a game score holds one such object with 501 and
  // another with 0.
  const auto score = [&](int number) {
    return obj({"\"id\":0", "\"number\":" + std::to_string(number), "\"darts_used\":3",
                "\"remaining_score_num\":0", "\"label\":\"\"", "\"darts_used_on_double\":0", "\"history\":[]",
                u});
  };
  const std::string wins = obj({"\"id\":0", "\"sets\":[]", "\"legs\":{}", u});
  // A new game score starts with the full 501 remaining and 0 typed, even though no settings were
  // passed to it.
  const std::string x01Score =
      obj({"\"id\":0", "\"score_log\":[]", "\"legs_and_sets_logs\":{}", "\"typed_score_per_dart\":{}",
           "\"checked_scores_log\":[]", u, "\"remaining_score\":" + score(501),
           "\"legs_and_sets_wins\":" + wins, "\"typed_score\":" + score(0)});
  // These defaults differ from the other two games: five legs here, one leg for cricket and Atc.
  const std::string x01Settings =
      obj({"\"id\":0", "\"sets\":1", "\"legs\":5", "\"current_set\":1", "\"current_leg\":1",
           "\"score_input_type\":\"numbers\"", "\"win_type\":\"firstTo\"", "\"double_in\":false",
           "\"double_out\":true", "\"two_legs_difference\":false", u, "\"points\":501"});
  // Serves players and bots. A level is glued to the front of the id member, so "7" makes the
  // first member "level":7,"id":0, while an empty level leaves plain "id":0.
  const auto player = [&](std::string gameScore, std::string stats, std::string level = "") {
    return obj({level.empty() ? "\"id\":0" : "\"level\":" + level + ",\"id\":0", "\"started_first\":false",
                "\"name\":\"\"", u, color, "\"game_score\":" + gameScore, "\"game_statistics\":" + stats});
  };
  // Teams write the name first and the players last, unlike a player, so they need their own
  // pattern.
  const auto team = [&](std::string gameScore, std::string stats) {
    return obj({"\"name\":\"\"", "\"current_player_id\":\"\"", "\"id\":0", "\"started_first\":false", u,
                color, "\"game_score\":" + gameScore, "\"game_statistics\":" + stats, "\"players\":[]"});
  };
  // Default games differ in their settings alone. No winner appears, and both participant ids are
  // empty because there are no participants.
  const auto game = [&](std::string settings) {
    return obj({"\"id\":0", "\"current_participant_id\":\"\"", "\"view_participant_id\":\"\"",
                "\"status\":\"notStarted\"", "\"participants\":{}", "\"settings\":" + settings, date, u});
  };

  const std::string tn0 =
      R"({"score":0,"darts":0,"total":0,"total_to_score":0,"singles":0,"doubles":0,"trebles":0})";
  // Starts with an entry for 0, which the target numbers do not have: 13 keys here against 12
  // there. As one entry is already present, the loop can put a comma before each further one.
  std::string perNumber = "{\"0\":" + tn0;
  std::string targets;
  // The order of this list becomes the order of keys in the expected text, so it must match the
  // order in which the classes insert their defaults.
  for (const int n : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}) {
    perNumber += ",\"" + std::to_string(n) + "\":" + tn0;
    // This text starts empty, so the first entry must go without a comma. The braces are added
    // later, where the settings string is built.
    targets += std::string(targets.empty() ? "" : ",") + "\"" + std::to_string(n) +
               "\":{\"enabled\":true,\"closed\":false}";
  }
  perNumber += "}";
  const std::string cs =
      obj({"\"id\":0", "\"rounds\":0", "\"legs_won\":0", "\"sets_won\":0", "\"matches_won\":0",
           "\"singles_doubles_trebles_total\":" + tn0, "\"singles_doubles_trebles\":" + perNumber, date, u});
  // The uid comes last here, whereas the X01 game statistics write it second.
  const std::string cgs = obj({"\"id\":0", "\"match_stats\":" + cs, "\"sets_stats\":{\"1\":" + cs + "}",
                               "\"legs_stats\":{\"1\":{\"1\":" + cs + "}}", u});
  // Darts not yet thrown are left out of the text instead of being written as null.
  const std::string typed = R"({"is_round_finished":false})";
  const std::string cScore =
      obj({"\"id\":0", "\"typed_target_numbers_status\":{}", "\"entered_target_numbers_status\":{}",
           "\"score_log\":[]", "\"total_score\":0", "\"legs_and_sets_logs\":{}", u,
           "\"legs_and_sets_wins\":" + wins, "\"typed_score\":" + typed});
  const std::string cSettings = obj(
      {"\"id\":0", "\"sets\":1", "\"legs\":1", "\"current_set\":1", "\"current_leg\":1",
       "\"score_input_type\":\"numbers\"", "\"win_type\":\"firstTo\"", "\"double_in\":false",
       "\"double_out\":true", "\"two_legs_difference\":false", "\"target_numbers\":{" + targets + "}", u});
  // The hit rate is a floating-point value and must be written as 0.0, while the integer counts
  // beside it are a bare 0.
  const std::string as = obj({"\"id\":0", "\"rounds\":0", "\"legs_won\":0", "\"sets_won\":0",
                              "\"matches_won\":0", "\"darts_thrown\":0", "\"hit_rate\":0.0", date, u});
  // Atc keeps these keys as text and cricket keeps them as integers, yet the JSON looks the same,
  // since JSON keys are strings.
  const std::string ags = obj({"\"id\":0", "\"match_stats\":" + as, "\"sets_stats\":{\"1\":" + as + "}",
                               "\"legs_stats\":{\"1\":{\"1\":" + as + "}}", u});
  const std::string aScore =
      obj({"\"id\":0", "\"current_target\":1", "\"darts_thrown\":0", "\"score_log\":[]",
           "\"legs_and_sets_logs\":{}", u, "\"legs_and_sets_wins\":" + wins});
  const std::string aSettings =
      obj({"\"id\":0", "\"sets\":1", "\"legs\":1", "\"current_set\":1", "\"current_leg\":1",
           "\"score_input_type\":\"numbers\"", "\"win_type\":\"firstTo\"", "\"target_mode\":\"doubles\"",
           "\"one_dart_per_double\":true", u});
  // Puts the name of the concrete class in front, as an interface value is written. Cutting the
  // first character drops the old opening brace: {"id":0} becomes {"__type":"X01Bot","id":0}. The
  // object needs at least one member, or a stray comma would remain.
  const auto typedAs = [](std::string type, std::string json) {
    return "{\"__type\":\"" + type + "\"," + json.substr(1);
  };

  // Filling the table calls no factory; the lambdas run inside the checks. A trailing true marks a
  // class that holds a date, directly or in its statistics. AppSettings is made by decoding an
  // empty map, so its row also pins the defaults that decoding fills in.
  const std::vector<ClassCase> cases = {
      entry<Player>("Player", obj({"\"name\":\"\"", "\"id\":0", u, color}), [] { return Player(); }),
      entry<Team>("Team", obj({"\"name\":\"\"", "\"id\":0", "\"players\":[]", u, color}),
                  [] { return Team(); }),
      entry<User>("User", obj({"\"name\":\"default_user\"", "\"id\":0", "\"email\":\"\"", u}),
                  [] { return User({.name = "default_user"}); }),
      entry<AppSettings>(
          "AppSettings",
          obj({"\"id\":0", u, "\"bot_scoring_speed\":\"medium\"", "\"theme_mode\":\"dark\"",
               "\"theme_palette\":\"emerald\"", "\"language_code\":\"en\"", "\"show_tutorial\":true"}),
          [] { return AppSettings::fromMap(Dynamic(Dynamic::Map{})); }),
      entry<X01Score>("X01Score", score(0), [] { return X01Score(); }),
      entry<X01TeamScore>("X01TeamScore",
                          obj({"\"id\":0", "\"number\":0", "\"darts_used\":3", "\"remaining_score_num\":0",
                               "\"label\":\"\"", "\"darts_used_on_double\":0", "\"history\":[]",
                               "\"player_id\":\"\"", "\"index_by_player\":{}", u}),
                          [] { return X01TeamScore(); }),
      entry<X01ScorePerDart>("X01ScorePerDart", "{}", [] { return X01ScorePerDart(); }),
      entry<LegsAndSetsWins>("LegsAndSetsWins", wins, [] { return LegsAndSetsWins(); }),
      entry<X01GameScore>("X01GameScore", x01Score, [] { return X01GameScore(); }),
      entry<X01TeamGameScore>("X01TeamGameScore", x01Score, [] { return X01TeamGameScore(); }),
      entry<X01GameSettings>("X01GameSettings", x01Settings, [] { return X01GameSettings(); }),
      entry<MinAvgMax>("MinAvgMax", mam, [] { return MinAvgMax(); }),
      entry<HitAttempts>("HitAttempts", hit, [] { return HitAttempts(); }),
      entry<ScoreIntervals>("ScoreIntervals", si, [] { return ScoreIntervals(); }),
      entry<CheckoutIntervals>("CheckoutIntervals", ci, [] { return CheckoutIntervals(); }),
      entry<X01Statistics>(
          "X01Statistics", xs, [] { return X01Statistics(); }, true),
      entry<X01GameStatistics>(
          "X01GameStatistics", xgs, [] { return X01GameStatistics(); }, true),
      entry<X01PlayerAggregatedStatistics>(
          "X01PlayerAggregatedStatistics",
          obj({"\"game_points\":501", "\"id\":0", "\"name\":\"\"", u, color, "\"aggregated_statistics\":{}"}),
          [] { return X01PlayerAggregatedStatistics({.gamePoints = 501}); }),
      entry<X01TeamAggregatedStatistics>("X01TeamAggregatedStatistics",
                                         obj({"\"game_points\":501", "\"id\":0", "\"name\":\"\"",
                                              "\"players\":[]", "\"aggregated_statistics\":{}", u, color}),
                                         [] { return X01TeamAggregatedStatistics({.gamePoints = 501}); }),
      entry<X01Player>(
          "X01Player", player(x01Score, xgs), [] { return X01Player(); }, true),
      entry<X01Bot>(
          "X01Bot", player(x01Score, xgs, "7"), [] { return X01Bot({.level = 7}); }, true),
      entry<X01Team>(
          "X01Team", team(x01Score, xgs), [] { return X01Team(); }, true),
      entry<IX01Participant>(
          "IX01Participant", typedAs("X01Bot", player(x01Score, xgs, "7")),
          [] { return IX01Participant(X01Bot({.level = 7})); }, true, "X01Bot"),
      entry<X01Game>(
          "X01Game", game(x01Settings), [] { return X01Game(); }, true),

      entry<CricketTargetNumberStatus>(
          "CricketTargetNumberStatus", R"({"enabled":true,"closed":false})",
          [] { return CricketTargetNumberStatus({.enabled = true, .closed = false}); }),
      entry<CricketTargetNumber>("CricketTargetNumber", tn0, [] { return CricketTargetNumber::zero(); }),
      entry<CricketScore>("CricketScore",
                          obj({"\"id\":0", "\"number\":0", "\"label\":\"\"", "\"value\":0", u}),
                          [] { return CricketScore(); }),
      entry<CricketTeamScore>(
          "CricketTeamScore",
          obj({"\"id\":0", u, "\"number\":0", "\"label\":\"\"", "\"value\":0", "\"player_id\":\"\""}),
          [] { return CricketTeamScore(); }),
      entry<CricketTypedScore>("CricketTypedScore", typed, [] { return CricketTypedScore(); }),
      entry<CricketGameScore>("CricketGameScore", cScore, [] { return CricketGameScore(); }),
      entry<CricketGameSettings>("CricketGameSettings", cSettings, [] { return CricketGameSettings(); }),
      entry<CricketStatistics>(
          "CricketStatistics", cs, [] { return CricketStatistics(); }, true),
      entry<CricketGameStatistics>(
          "CricketGameStatistics", cgs, [] { return CricketGameStatistics(); }, true),
      entry<CricketPlayerAggregatedStatistics>(
          "CricketPlayerAggregatedStatistics",
          obj({"\"id\":0", "\"name\":\"\"", u, color, "\"aggregated_statistics\":{}"}),
          [] { return CricketPlayerAggregatedStatistics(); }),
      entry<CricketTeamAggregatedStatistics>(
          "CricketTeamAggregatedStatistics",
          obj({"\"id\":0", "\"name\":\"\"", "\"current_player_id\":\"\"", "\"players\":[]",
               "\"aggregated_statistics\":{}", u, color}),
          [] { return CricketTeamAggregatedStatistics(); }),
      entry<CricketPlayer>(
          "CricketPlayer", player(cScore, cgs), [] { return CricketPlayer(); }, true),
      entry<CricketBot>(
          "CricketBot", player(cScore, cgs, "3"), [] { return CricketBot({.level = 3}); }, true),
      entry<CricketTeam>(
          "CricketTeam", team(cScore, cgs), [] { return CricketTeam(); }, true),
      entry<ICricketParticipant>(
          "ICricketParticipant", typedAs("CricketTeam", team(cScore, cgs)),
          [] { return ICricketParticipant(CricketTeam()); }, true, "CricketTeam"),
      entry<CricketGame>(
          "CricketGame", game(cSettings), [] { return CricketGame(); }, true),

      entry<AtcScore>(
          "AtcScore",
          obj({"\"id\":0", "\"target_num\":1", "\"hits\":0", "\"darts_used\":3", "\"history\":[]", u}),
          [] { return AtcScore(); }),
      entry<AtcGameScore>("AtcGameScore", aScore, [] { return AtcGameScore(); }),
      entry<AtcStatistics>(
          "AtcStatistics", as, [] { return AtcStatistics(); }, true),
      entry<AtcGameStatistics>(
          "AtcGameStatistics", ags, [] { return AtcGameStatistics(); }, true),
      entry<AtcGameSettings>("AtcGameSettings", aSettings, [] { return AtcGameSettings(); }),
      entry<AtcPlayer>(
          "AtcPlayer", player(aScore, ags), [] { return AtcPlayer(); }, true),
      entry<AtcBot>(
          "AtcBot", player(aScore, ags, "20"), [] { return AtcBot({.level = 20}); }, true),
      entry<AtcTeam>(
          "AtcTeam", team(aScore, ags), [] { return AtcTeam(); }, true),
      entry<IAtcParticipant>(
          "IAtcParticipant", typedAs("AtcPlayer", player(aScore, ags)),
          [] { return IAtcParticipant(AtcPlayer()); }, true, "AtcPlayer"),
      entry<AtcGame>(
          "AtcGame", game(aSettings), [] { return AtcGame(); }, true),
  };
  // A hand-kept count, to be changed together with the table. A mismatch ends the test before any
  // row is checked.
  ASSERT_EQ(cases.size(), 50u);

  // Must come before the loop: the values draw their uids and dates from the defaults, and these
  // have to be the same objects that produced the expected strings.
  ScopedDefaultClock useClock(clock);
  ScopedDefaultRandom useRandom(zero);
  for (const auto& c : cases) {
    // The expectations are shared by all rows, so a failure would not tell which class broke
    // without this label.
    SCOPED_TRACE(c.name);
    c.check(c);
  }
}

}  // namespace
}  // namespace qv
