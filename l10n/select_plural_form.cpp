/*
 * Chooses the text form for a count by ICU's plural rules, and reports what those rules hold for a
 * language. All three public functions build their rules anew through one helper, and each has an
 * answer for when ICU cannot supply them: only "other", no counts, or the general form.
 */
#include "l10n/select_plural_form.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace qv {
namespace {

// The order in which pluralCategories lists its result, whatever order ICU gives its keywords in.
constexpr std::array<std::string_view, 6> kCategoryOrder = {"zero", "one", "two", "few", "many", "other"};

// Null when ICU reports a failure; the caller owns the rules otherwise.
std::unique_ptr<icu::PluralRules> rulesOf(std::string_view languageCode) {
  // The bare language code on purpose: "pt" must follow the rule of "pt", not that of "pt_PT".
  const icu::Locale locale(std::string(languageCode).c_str());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
  if (U_FAILURE(status)) return nullptr;
  return rules;
}

// Falls back to "other", the category every language has.
std::string categoryOf(int count, std::string_view languageCode) {
  const auto rules = rulesOf(languageCode);
  if (!rules) return "other";
  std::string category;
  rules->select(static_cast<int32_t>(count)).toUTF8String(category);
  return category;
}

}  // namespace

std::vector<std::string> pluralCategories(std::string_view languageCode) {
  std::vector<std::string> found;
  if (const auto rules = rulesOf(languageCode)) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    // The enumeration signals its end with a null keyword; a failure ends the loop too, keeping
    // the keywords read so far.
    while (U_SUCCESS(status) && keywords) {
      const char* keyword = keywords->next(nullptr, status);
      if (keyword == nullptr) break;
      found.emplace_back(keyword);
    }
  }
  std::vector<std::string> ordered;
  for (const std::string_view category : kCategoryOrder) {
    // "other" is listed even if ICU gave nothing, so the result is never empty.
    if (category == "other" || std::ranges::find(found, category) != found.end())
      ordered.emplace_back(category);
  }
  return ordered;
}

std::vector<int> oneCategoryCountsBesides1(std::string_view languageCode) {
  std::vector<int> counts;
  const auto rules = rulesOf(languageCode);
  if (!rules) return counts;
  // CLDR's samples list every shape of count a category holds (its rules look at the last digits),
  // so a "one" that stands for more than 1 shows it among them.
  std::array<double, 64> samples{};
  UErrorCode status = U_ZERO_ERROR;
  // The array's size caps how many samples are written, and the return value says how many there
  // are.
  const int32_t found = rules->getSamples(icu::UnicodeString("one"), samples.data(),
                                          static_cast<int32_t>(samples.size()), status);
  if (U_FAILURE(status)) return counts;
  for (int32_t i = 0; i < found; ++i) {
    const double sample = samples[static_cast<std::size_t>(i)];
    // Samples can be fractions, which no int count can be, so only whole numbers other than 1
    // stay. French uses "one" for 0 and 1, which leaves 0. The upper bound keeps the cast within
    // int.
    if (sample >= 0 && sample != 1 && sample == std::floor(sample) && sample < 1e9)
      counts.push_back(static_cast<int>(sample));
  }
  std::ranges::sort(counts);
  return counts;
}

// `forms` is taken by value, so the chosen text can be moved out of it.
std::string selectPluralForm(int count, std::string_view languageCode, PluralForms forms) {
  // An exact 1 takes the "one" form wherever there is one, even in a language whose rules put 1
  // under "other", as Japanese does.
  if (count == 1 && forms.one) return std::move(*forms.one);
  const std::string category = categoryOf(count, languageCode);
  // Russian puts 2 under "few", 5 under "many" and 21 under "one". The category "other" maps to
  // null, as its form is not optional.
  std::optional<std::string>* form = category == "zero"   ? &forms.zero
                                     : category == "one"  ? &forms.one
                                     : category == "two"  ? &forms.two
                                     : category == "few"  ? &forms.few
                                     : category == "many" ? &forms.many
                                                          : nullptr;
  // A category whose form was not provided falls through to `other`, so a text with missing forms
  // still shows.
  if (form != nullptr && form->has_value()) return std::move(**form);
  return std::move(forms.other);
}

}  // namespace qv
