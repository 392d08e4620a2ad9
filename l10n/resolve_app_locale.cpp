/*
 * Picks the locale to show from the user's preferences. The supported locales are first indexed by
 * five keys of falling precision, then the preferences are walked in order. Exact, script and
 * country matches within a language return at once, while matches by language alone or country
 * alone are remembered as weaker candidates.
 */
#include "l10n/resolve_app_locale.h"

#include <map>
#include <optional>
#include <string>

#include "l10n/l10n.h"

namespace qv {
namespace {

// An absent script or country is a value of its own; codes never contain '_', so the keys
// cannot collide.
std::string key(const std::string& a, const std::string& b, const std::string& c = {}) {
  return a + "_" + b + "_" + c;
}

class LocaleTable {
 public:
  // try_emplace keeps the first entry of a key, so among supported locales sharing a language the
  // one listed earliest wins.
  void add(const std::string& key, const Locale& locale) { entries_.try_emplace(key, locale); }
  const Locale* find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Locale> entries_;
};

}  // namespace

Locale resolveLocale(const std::vector<Locale>& preferred, const std::vector<Locale>& supported) {
  // front() needs a non-empty `supported`, here and at the end.
  if (preferred.empty()) return supported.front();

  LocaleTable byAll, byLanguageScript, byLanguageCountry, byLanguage, byCountry;
  for (const Locale& s : supported) {
    byAll.add(key(s.languageCode(), s.scriptCode(), s.countryCode()), s);
    byLanguageScript.add(key(s.languageCode(), s.scriptCode()), s);
    byLanguageCountry.add(key(s.languageCode(), s.countryCode()), s);
    byLanguage.add(s.languageCode(), s);
    byCountry.add(s.countryCode(), s);
  }

  std::optional<Locale> languageMatch;
  std::optional<Locale> countryMatch;
  for (std::size_t i = 0; i < preferred.size(); ++i) {
    const Locale& p = preferred[i];
    // Returns the preference, which equals the supported entry in all three codes.
    if (byAll.find(key(p.languageCode(), p.scriptCode(), p.countryCode()))) return p;
    if (!p.scriptCode().empty()) {
      if (const Locale* match = byLanguageScript.find(key(p.languageCode(), p.scriptCode()))) return *match;
    }
    if (!p.countryCode().empty()) {
      if (const Locale* match = byLanguageCountry.find(key(p.languageCode(), p.countryCode()))) return *match;
    }
    // Reached when this preference had no closer match: the language match of an earlier one now
    // wins.
    if (languageMatch) return *languageMatch;
    if (const Locale* match = byLanguage.find(p.languageCode())) {
      languageMatch = *match;
      // A next preference in the same language may still match more closely.
      const bool nextSameLanguage =
          i + 1 < preferred.size() && preferred[i + 1].languageCode() == p.languageCode();
      // With "de_AT", "de_CH" preferred and "de", "de_CH" supported, the first round only
      // remembers "de" and the second returns "de_CH". Were "fr" second, "de" would return here. A
      // language match after the first preference always waits one more round.
      if (i == 0 && !nextSameLanguage) return *languageMatch;
    }
    // Keeps the earliest country match. Locales without a country are indexed under an empty key,
    // which this check never asks for.
    if (!countryMatch && !p.countryCode().empty()) {
      if (const Locale* match = byCountry.find(p.countryCode())) countryMatch = *match;
    }
  }
  if (languageMatch) return *languageMatch;
  if (countryMatch) return *countryMatch;
  return supported.front();
}

Locale resolveAppLocale(const std::vector<Locale>& preferred) {
  return resolveLocale(preferred, L10n::supportedLocales());
}

}  // namespace qv
