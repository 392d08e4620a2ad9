/*
 * Checks which plural form a count takes, from the bare rule up to finished texts. Hand-made forms
 * go straight into the selection function first, so that the returned string shows the category
 * chosen. The generated messages are then read through the object looked up for a locale, which
 * ties the rule to real sentences. Last, the listed counts besides 1 that take a "one" form are
 * compared with what the selection function itself answers. Each test walks its own local table or
 * the supported locales and names the language when a check fails.
 */
#include "l10n/select_plural_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "l10n/l10n.h"

namespace qv {
namespace {

TEST(SelectPluralFormTest, WithOneAndOtherFormsFollowsTheRuleOfTheBareLanguageAndOneTakesTheOneForm) {
  struct Case {
    int count;
    std::string language;
    bool one;
  };
  // Russian gives 21 and 101 the "one" form because they end in 1, but not 11 and 111. Its 2 has a
  // category of its own, yet ends as "other" here because only two forms are given. Japanese and
  // the unknown "xx" still take "one" for exactly 1 when such a form is supplied.
  const std::vector<Case> cases = {
      {1, "en", true},  {0, "en", false},  {21, "en", false}, {1, "de", true},    {0, "de", false},
      {0, "fr", true},  {2, "fr", false},  {0, "pt", true},   {0, "hi", true},    {0, "bn", true},
      {21, "ru", true}, {101, "ru", true}, {11, "ru", false}, {111, "ru", false}, {2, "ru", false},
      {2, "ar", false}, {0, "ar", false},  {1, "ar", true},   {1, "ja", true},    {0, "ja", false},
      {1, "zh", true},  {1, "id", true},   {1, "xx", true},   {2, "xx", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(selectPluralForm(c.count, c.language, {.one = "one", .other = "other"}),
              c.one ? "one" : "other")
        << c.count << " in " << c.language;
  }
}

// Each language's own categories, by CLDR: which form each count takes.
TEST(SelectPluralFormTest, EveryCategoryOfTheLanguageHasItsForm) {
  struct Case {
    std::string language;
    std::vector<std::string> categories;
    // Expected categories, position by position for the numbers in the name. The order and length
    // must match the counts array below, because the loop uses one index for both without a bounds
    // check.
    std::vector<std::string> of0_1_2_5_21_100_1000000;
  };
  const std::vector<Case> cases = {
      {"ar",
       {"zero", "one", "two", "few", "many", "other"},
       {"zero", "one", "two", "few", "many", "other", "other"}},
      {"ru", {"one", "few", "many", "other"}, {"many", "one", "few", "many", "one", "many", "many"}},
      {"ro", {"one", "few", "other"}, {"few", "one", "few", "few", "other", "other", "other"}},
      {"fr", {"one", "many", "other"}, {"one", "one", "other", "other", "other", "other", "many"}},
      {"pt", {"one", "many", "other"}, {"one", "one", "other", "other", "other", "other", "many"}},
      {"mr", {"one", "other"}, {"other", "one", "other", "other", "other", "other", "other"}},
      {"ja", {"other"}, {"other", "other", "other", "other", "other", "other", "other"}},
  };
  const int counts[] = {0, 1, 2, 5, 21, 100, 1000000};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The vectors are compared whole, so the order of the categories counts as well as their
    // presence.
    EXPECT_EQ(pluralCategories(c.language), c.categories);
    // Forms for exactly the language's categories, as the generated texts give them.
    PluralForms forms{.other = "other"};
    // Each form's text is its category's own name, so the selected text names the category. Forms
    // outside the list stay unset: Japanese has just "other" here, so 1 gives "other", unlike in
    // the test above where a "one" form was supplied.
    for (const std::string& category : c.categories) {
      if (category == "zero") forms.zero = category;
      if (category == "one") forms.one = category;
      if (category == "two") forms.two = category;
      if (category == "few") forms.few = category;
      if (category == "many") forms.many = category;
    }
    for (std::size_t i = 0; i < std::size(counts); ++i) {
      EXPECT_EQ(selectPluralForm(counts[i], c.language, forms), c.of0_1_2_5_21_100_1000000[i]) << counts[i];
    }
  }
  // A category the forms lack falls back to "other".
  EXPECT_EQ(selectPluralForm(5, "ru", {.one = "one", .other = "other"}), "other");
}

TEST(SelectPluralFormTest, PluralKeysChooseTheirFormByTheLanguageOfTheirObject) {
  const auto text = [](const char* language, int count) {
    return lookupL10n(Locale(language))->confirmDeleteSelectedTeamsQuestion(count);
  };
  EXPECT_EQ(text("en", 3), "Are you sure you want to delete the selected teams?");
  EXPECT_EQ(text("en", 1), "Are you sure you want to delete the selected team?");
  EXPECT_EQ(text("en", 0), text("en", 3));
  // German 0 is not "one", so it must not read like the question about a single team.
  EXPECT_NE(text("de", 0), text("de", 1));
  // Arabic has a form for exactly 2, which must differ both from the one for 1 and from the "few"
  // form that 3 takes.
  EXPECT_NE(text("ar", 2), text("ar", 1));
  EXPECT_NE(text("ar", 2), text("ar", 3));
  // By the table above, Romanian 2 is "few" while 21 is "other".
  EXPECT_NE(text("ro", 21), text("ro", 2));
}

// Where "one" stands for more than 1 (0 in French, 21 in Russian) its form names the count: a
// question about 21 or 0 players must not read as one about a single player.
TEST(SelectPluralFormTest, AOneFormThatStandsForMoreThan1NamesTheCount) {
  using Text = std::string (L10n::*)(int) const;
  const Text players = &L10n::confirmDeleteSelectedPlayersQuestion;
  const Text teams = &L10n::confirmDeleteSelectedTeamsQuestion;
  struct Case {
    std::string language;
    // A pointer to the message's member function, so that one table can drive both questions.
    Text message;
    int count;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"ru", players, 1, "Вы уверены, что хотите удалить 1 выбранного игрока?"},
      {"ru", players, 21, "Вы уверены, что хотите удалить 21 выбранного игрока?"},
      {"ru", players, 101, "Вы уверены, что хотите удалить 101 выбранного игрока?"},
      {"ru", players, 11, "Вы уверены, что хотите удалить выбранных игроков?"},
      {"ru", players, 22, "Вы уверены, что хотите удалить выбранных игроков?"},
      {"ru", teams, 1, "Вы уверены, что хотите удалить 1 выбранную команду?"},
      {"ru", teams, 21, "Вы уверены, что хотите удалить 21 выбранную команду?"},
      {"ru", teams, 101, "Вы уверены, что хотите удалить 101 выбранную команду?"},
      {"ru", teams, 3, "Вы уверены, что хотите удалить выбранные команды?"},
      {"fr", players, 0, "Voulez-vous vraiment supprimer 0 joueur sélectionné ?"},
      {"fr", players, 1, "Voulez-vous vraiment supprimer 1 joueur sélectionné ?"},
      {"fr", teams, 0, "Voulez-vous vraiment supprimer 0 équipe sélectionnée ?"},
      {"fr", teams, 1, "Voulez-vous vraiment supprimer 1 équipe sélectionnée ?"},
      {"fr", teams, 2, "Voulez-vous vraiment supprimer les 2 équipes sélectionnées ?"},
      {"pt", players, 0, "Tem certeza de que deseja excluir 0 jogador selecionado?"},
      {"pt", teams, 1, "Tem certeza de que deseja excluir 1 equipe selecionada?"},
      {"hi", players, 0, "क्या आप वाकई चुने गए 0 खिलाड़ी को हटाना चाहते हैं?"},
      {"hi", teams, 1, "क्या आप वाकई चुनी गई 1 टीम को हटाना चाहते हैं?"},
      {"bn", players, 0, "আপনি কি নিশ্চিত যে নির্বাচিত 0 জন খেলোয়াড়কে মুছতে চান?"},
      {"bn", teams, 1, "আপনি কি নিশ্চিত যে নির্বাচিত 1টি দল মুছতে চান?"},
      {"ro", players, 21, "Sigur vrei să ștergi cei 21 de jucători selectați?"},
      // Where "one" stands for 1 alone the question may leave the number out, as English does.
      {"en", players, 1, "Are you sure you want to delete the selected player?"},
      {"de", teams, 1, "Möchtest du das ausgewählte Team wirklich löschen?"},
  };
  for (const auto& c : cases) {
    // The inner parentheses are needed: a call binds tighter than the member pointer operator, so
    // the member must be bound to the looked-up object before the count is passed.
    EXPECT_EQ((*lookupL10n(Locale(c.language)).*c.message)(c.count), c.text) << c.language << " " << c.count;
  }
}

// The counts the generator holds a one form to: ICU's samples, checked against the rule itself.
TEST(SelectPluralFormTest, TheCountsBesides1OfTheOneCategoryAreThoseItsRuleChooses) {
  // The smallest counts expected for each language, in ascending order. This is a prefix, so the
  // real list may be longer. A supported language missing here must yield an empty list, so one
  // whose "one" form covers more than 1 needs an entry.
  const std::map<std::string, std::vector<int>> firstCounts = {
      {"ru", {21, 31, 41}}, {"fr", {0}}, {"pt", {0}}, {"hi", {0}}, {"bn", {0}},
  };
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string& language = locale.languageCode();
    SCOPED_TRACE(language);
    const std::vector<int> counts = oneCategoryCountsBesides1(language);
    const auto expected = firstCounts.find(language);
    if (expected == firstCounts.end()) {
      // The message is evaluated just on failure, when the list has a first element to show.
      EXPECT_TRUE(counts.empty()) << counts.front();
    } else {
      // This has to stop the test when the list is too short, since the comparison below reads as
      // many elements from it as the expected prefix has.
      ASSERT_GE(counts.size(), expected->second.size());
      EXPECT_TRUE(std::equal(expected->second.begin(), expected->second.end(), counts.begin()));
    }
    // The rule is asked directly for 0 to 1000, leaving out 1. French finds 0 and so needs a
    // non-empty list; English finds nothing and needs an empty one.
    bool oneBesides1 = false;
    for (int count = 0; count <= 1000; ++count) {
      if (count != 1 && selectPluralForm(count, language, {.one = "one", .other = "other"}) == "one")
        oneBesides1 = true;
    }
    EXPECT_EQ(oneBesides1, !counts.empty());
    // The reverse direction: a listed count that the rule gives another form fails here.
    for (const int count : counts)
      EXPECT_EQ(selectPluralForm(count, language, {.one = "one", .other = "other"}), "one");
  }
}

}  // namespace
}  // namespace qv
