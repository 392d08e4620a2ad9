/*
 * Follows a language tag from its text to the language that is served. Locale::fromTag turns tags
 * into canonical locales, lookupL10n and the delegate then load a language or refuse it, and the
 * resolvers pick one supported locale from a list of preferences. The tests run tables of tags and
 * mostly compare results as text, with underscores between the parts.
 */
#include "l10n/locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "l10n/l10n.h"
#include "l10n/l10n_delegate.h"
#include "l10n/resolve_app_locale.h"
#include "l10n/unsupported_locale_error.h"

namespace qv {
namespace {

// Keeps the order of the tags, which preference lists and the comparison with supportedLocales()
// depend on.
std::vector<Locale> locales(const std::vector<std::string>& tags) {
  std::vector<Locale> out;
  for (const auto& tag : tags) out.push_back(Locale::fromTag(tag));
  return out;
}

TEST(LocaleTest, ReadsTagsInCanonicalForm) {
  struct Case {
    std::string tag;
    std::string language, script, country;
  };
  // Both separators are read and letter case is put right: EN_us gives en and US. Withdrawn codes
  // become current ones, for languages (iw to he) and countries (BU to MM). What follows the
  // country, such as POSIX or u-ca-gregory, is dropped.
  const std::vector<Case> cases = {
      {"pt_BR", "pt", "", "BR"},
      {"zh-Hant-TW", "zh", "Hant", "TW"},
      {"de", "de", "", ""},
      {"in", "id", "", ""},
      {"mo_MD", "ro", "", "MD"},
      {"iw_IL", "he", "", "IL"},
      {"ji", "yi", "", ""},
      {"jw", "jv", "", ""},
      {"drh", "khk", "", ""},
      {"my_BU", "my", "", "MM"},
      {"de_DD", "de", "", "DE"},
      {"fr_FX", "fr", "", "FR"},
      {"pt_TP", "pt", "", "TL"},
      {"ar_YD", "ar", "", "YE"},
      {"fr_ZR", "fr", "", "CD"},
      {"es_419", "es", "", "419"},
      {"EN_us", "en", "", "US"},
      {"sr_latn", "sr", "Latn", ""},
      {"de_DE_POSIX", "de", "", "DE"},
      {"en-US-u-ca-gregory", "en", "", "US"},
  };
  for (const auto& c : cases) {
    const Locale locale = Locale::fromTag(c.tag);
    EXPECT_EQ(locale.languageCode(), c.language) << c.tag;
    EXPECT_EQ(locale.scriptCode(), c.script) << c.tag;
    EXPECT_EQ(locale.countryCode(), c.country) << c.tag;
  }
  EXPECT_EQ(Locale::fromTag("zh-Hant-TW").toString(), "zh_Hant_TW");
  // An empty script leaves no second underscore behind.
  EXPECT_EQ(Locale("pt", "", "BR").toString(), "pt_BR");
}

TEST(L10nLookupTest, ServesTheLanguageOfTheLocaleAndRefusesOthers) {
  struct Case {
    std::string tag;
    std::string localeName;  // empty: unsupported
  };
  const std::vector<Case> cases = {
      {"in", "id"}, {"mo", "ro"},    {"pt_BR", "pt"}, {"pt_PT", "pt"}, {"zh_Hant_TW", "zh"},
      {"de", "de"}, {"en_GB", "en"}, {"iw", ""},      {"nl", ""},      {"", ""},
  };
  const L10nDelegate& delegate = L10n::delegate();
  for (const auto& c : cases) {
    const Locale locale = Locale::fromTag(c.tag);
    // isSupported, lookupL10n and load must agree on each tag, the empty one included.
    EXPECT_EQ(delegate.isSupported(locale), !c.localeName.empty()) << c.tag;
    if (c.localeName.empty()) {
      EXPECT_THROW(lookupL10n(locale), UnsupportedLocaleError) << c.tag;
      EXPECT_THROW(delegate.load(locale), UnsupportedLocaleError) << c.tag;
    } else {
      EXPECT_EQ(lookupL10n(locale)->localeName(), c.localeName) << c.tag;
      EXPECT_EQ(delegate.load(locale)->localeName(), c.localeName) << c.tag;
    }
  }
  EXPECT_FALSE(delegate.shouldReload());
}

TEST(L10nLookupTest, TheErrorNamesTheLocaleInItsTextForm) {
  try {
    lookupL10n(Locale::fromTag("iw_IL"));
    FAIL() << "no error";
  } catch (const UnsupportedLocaleError& error) {
    // The tag was iw_IL, but the message shows he_IL because the locale is canonical before the
    // lookup sees it.
    const std::string expected =
        "L10n.delegate failed to load unsupported locale \"he_IL\". This is likely an issue with the "
        "localizations generation tool. ";
    // Only the beginning is fixed; the next check asks that more text follows, whatever its
    // wording.
    EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
    EXPECT_GT(std::string(error.what()).size(), expected.size());
  }
}

TEST(L10nLookupTest, SupportsTheTwentyTwoLanguagesInOrderEachWithItsOwnObject) {
  const std::vector<std::string> codes = {"ar", "bn", "de", "en", "es", "fr", "hi", "hu", "id", "it", "ja",
                                          "ko", "mr", "pt", "ro", "ru", "ta", "te", "tr", "ur", "vi", "zh"};
  EXPECT_EQ(L10n::supportedLocales(), locales(codes));
  for (const auto& code : codes) {
    const auto first = L10n::delegate().load(Locale(code));
    const auto second = L10n::delegate().load(Locale(code));
    EXPECT_EQ(first->localeName(), code);
    // Both objects are still held here, so different addresses prove that load made two.
    EXPECT_NE(first.get(), second.get());
  }
}

TEST(ResolveAppLocaleTest, PicksASupportedLocaleFromThePreferences) {
  struct Case {
    std::vector<std::string> preferred;
    std::string resolved;
  };
  // With no match at all the first supported locale, ar, is the answer. For es_MX before pt the
  // result is es: the language of an earlier preference beats an exact match further down.
  const std::vector<Case> cases = {
      {{}, "ar"},
      {{"de"}, "de"},
      {{"fr_CA"}, "fr"},
      {{"nl"}, "ar"},
      {{"es_MX", "pt"}, "es"},
      {{"es_MX", "es"}, "es"},
      {{"pt_BR"}, "pt"},
      {{"zh_Hant_TW"}, "zh"},
      {{"in"}, "id"},
      {{"nl", "de_AT"}, "de"},
      {{"nl", "sv"}, "ar"},
      {{"en_US", "en_GB", "fr"}, "en"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveAppLocale(locales(c.preferred)).toString(), c.resolved)
        << ::testing::PrintToString(c.preferred);
  }
}

TEST(ResolveAppLocaleTest, MatchesScriptAndCountryWhereTheSupportedLocalesHaveThem) {
  const std::vector<Locale> supported = locales({"en", "en_GB", "zh_Hant", "fr_CA"});
  struct Case {
    std::vector<std::string> preferred;
    std::string resolved;
  };
  // A country alone is the weakest match: de_CA gives fr_CA, yet adding en as second choice gives
  // en. zh_Hant_HK matches by language and script, and the two CH locales match nothing, so the
  // first supported one is taken.
  const std::vector<Case> cases = {
      {{"en_GB"}, "en_GB"}, {{"en_AU"}, "en"},       {{"zh_Hant_HK"}, "zh_Hant"},
      {{"de_CA"}, "fr_CA"}, {{"de_CA", "en"}, "en"}, {{"de_CH", "it_CH"}, "en"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveLocale(locales(c.preferred), supported).toString(), c.resolved)
        << ::testing::PrintToString(c.preferred);
  }
}

}  // namespace
}  // namespace qv
