#include "l10n/select_plural_form.h"

#include <gtest/gtest.h>

#include <iterator>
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
    EXPECT_EQ(pluralCategories(c.language), c.categories);
    // Forms for exactly the language's categories, as the generated texts give them.
    PluralForms forms{.other = "other"};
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
  EXPECT_EQ(text("fr", 0), text("fr", 1));
  EXPECT_NE(text("de", 0), text("de", 1));
  EXPECT_EQ(text("ru", 21), text("ru", 1));
  EXPECT_NE(text("ar", 2), text("ar", 1));
  EXPECT_NE(text("ar", 2), text("ar", 3));
  EXPECT_NE(text("ro", 21), text("ro", 2));
}

}  // namespace
}  // namespace qv
