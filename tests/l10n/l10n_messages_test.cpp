/*
 * Checks the translated messages straight from the object lookupL10n returns, with no QML
 * involved. The first test pins exact English sentences; the second repeats looser checks for each
 * supported locale, since the wording around an argument differs there. Both also pass a local
 * enum through scoreWinsLabel to see which of the two labels it picks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "l10n/l10n.h"
#include "l10n/score_wins_label.h"
#include "tests/l10n/l10n_test_files.h"

namespace qv {
namespace {

// The enumerators count from 0, so score is 0 and wins is 1; the English cases expect "Wins" for
// the plain index 2 as well.
enum class TwoValueGroup { score, wins };

TEST(L10nMessagesTest, EnglishJoinsArgumentsUnchanged) {
  const auto en = lookupL10n(Locale("en"));
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Arguments go in verbatim: quotes stay unescaped, outer spaces stay, 1234567 gets no grouping
  // separators, and an empty name leaves two spaces in "No  games found".
  const std::vector<Case> cases = {
      {en->participantScoring(""), "\"\" is scoring..."},
      {en->participantScoring("Al \"The Arrow\""), "\"Al \"The Arrow\"\" is scoring..."},
      {en->participantScoring(" <b>Ann</b> "), "\" <b>Ann</b> \" is scoring..."},
      {en->playerAlreadyInTeam("", ""), "Player \"\" is already part of team \"\""},
      {en->playerAlreadyInTeam("[Bo]", "\"A\" {team}"),
       "Player \"[Bo]\" is already part of team \"\"A\" {team}\""},
      {en->playerAlreadyAdded(""), "Player \"\" already added!"},
      {en->maxSelectionsReached(8), "Maximum 8 selections are allowed!"},
      {en->maxSelectionsReached(-3), "Maximum -3 selections are allowed!"},
      {en->maxPlayersReached(4), "Maximum number of players is: 4"},
      {en->maxPlayersReached(1234567), "Maximum number of players is: 1234567"},
      {en->noGamesFound("X01"), "No X01 games found"},
      {en->noGamesFound(""), "No  games found"},
      {en->emailClientOpenFailed("help@example.org"),
       "Could not open email client. Please email help@example.org directly."},
      {scoreWinsLabel(TwoValueGroup::score, *en), "Score"},
      {scoreWinsLabel(TwoValueGroup::wins, *en), "Wins"},
      {scoreWinsLabel(std::size_t{2}, *en), "Wins"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// What holds in every language, translated or not.
TEST(L10nMessagesTest, EveryLanguageKeepsTheArgumentsAndItsFixedTexts) {
  const std::string name = "Zoë \"Z\" <i>";
  const std::string team = "T{1}";
  const std::string address = "help@example.org";
  for (const Locale& locale : L10n::supportedLocales()) {
    SCOPED_TRACE(locale.toString());
    const auto l10n = lookupL10n(locale);
    const std::string scoring = l10n->participantScoring(name);
    // Arabic and Urdu lines wrap an argument in the isolates U+2068 and U+2069, so the opening
    // quote is not directly followed by the bare name there; placed() supplies the form the
    // language uses.
    EXPECT_TRUE(scoring.starts_with("\"" + testing::placed(locale.languageCode(), name) + "\"")) << scoring;
    EXPECT_TRUE(scoring.ends_with("...")) << scoring;
    const std::string inTeam = l10n->playerAlreadyInTeam(name, team);
    ASSERT_NE(inTeam.find(name), std::string::npos) << inTeam;
    EXPECT_GT(inTeam.find(team), inTeam.find(name)) << inTeam;
    EXPECT_NE(l10n->playerAlreadyAdded(name).find(name), std::string::npos);
    EXPECT_NE(l10n->noGamesFound(name).find(name), std::string::npos);
    EXPECT_NE(l10n->emailClientOpenFailed(address).find(address), std::string::npos);
    // Searching for an ASCII digit requires Latin digits in every language, Arabic included.
    EXPECT_NE(l10n->maxPlayersReached(4).find('4'), std::string::npos);
    EXPECT_NE(l10n->maxSelectionsReached(8).find('8'), std::string::npos);
    EXPECT_EQ(l10n->x01Label(), "X01");
    EXPECT_EQ(l10n->checkout(), "Checkout");
    // The three bytes are UTF-8 for U+FF01, the full-width exclamation mark.
    EXPECT_TRUE(l10n->wonTheMatch().ends_with("!") || l10n->wonTheMatch().ends_with("\xEF\xBC\x81"));
    EXPECT_EQ(scoreWinsLabel(TwoValueGroup::score, *l10n), l10n->score());
    EXPECT_EQ(scoreWinsLabel(TwoValueGroup::wins, *l10n), l10n->wins());
  }
}

}  // namespace
}  // namespace qv
