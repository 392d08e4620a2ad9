#include "l10n/select_plural_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/l10n.h"

namespace qv {
namespace {

TEST(SelectPluralFormTest, FollowsTheRuleOfTheBareLanguageAndOneAlwaysTakesTheOneForm) {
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
    EXPECT_EQ(selectPluralForm(c.count, c.language, "one", "other"), c.one ? "one" : "other")
        << c.count << " in " << c.language;
  }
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
}

}  // namespace
}  // namespace qv
