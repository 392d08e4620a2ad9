#include "l10n/select_plural_form.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>

namespace qv {
namespace {

bool isOneCategory(int count, std::string_view languageCode) {
  // The bare language code on purpose: "pt" must follow the rule of "pt", not that of "pt_PT".
  const icu::Locale locale(std::string(languageCode).c_str());
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
  if (U_FAILURE(status) || !rules) return false;
  return rules->select(static_cast<int32_t>(count)) == icu::UnicodeString(u"one");
}

}  // namespace

std::string selectPluralForm(int count, std::string_view languageCode, std::string oneForm,
                             std::string otherForm) {
  if (count == 1 || isOneCategory(count, languageCode)) return oneForm;
  return otherForm;
}

}  // namespace qv
