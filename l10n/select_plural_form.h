#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The forms of a plural message, one per CLDR cardinal category; a language fills exactly the
// categories it has, and "other" always.
struct PluralForms {
  std::optional<std::string> zero;
  std::optional<std::string> one;
  std::optional<std::string> two;
  std::optional<std::string> few;
  std::optional<std::string> many;
  std::string other;
};

// The CLDR cardinal categories of the bare language code, in the order zero, one, two, few, many,
// other ("pt" follows the rule of "pt", not that of "pt_PT").
std::vector<std::string> pluralCategories(std::string_view languageCode);

// The whole counts other than 1 among ICU's samples of the language's "one" category, ascending:
// none where "one" stands for 1 alone, 0 in French, 21, 31, 41, … in Russian.
std::vector<int> oneCategoryCountsBesides1(std::string_view languageCode);

// The form for count: a count of 1 takes the "one" form where there is one; otherwise the form of
// count's category in the language, or the "other" form when the forms lack that category.
std::string selectPluralForm(int count, std::string_view languageCode, PluralForms forms);

}  // namespace qv
