/*
 * Builds canonical locales from separate codes or from a single tag, and writes them back as text.
 * Both ways in end in the same constructor, which first fixes the letter case of each code and
 * then swaps outdated codes through the two tables. Comparison and lookup elsewhere can therefore
 * work on plain strings.
 */
#include "l10n/locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace qv {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// Deprecated language subtags of the IANA Language Subtag Registry with their preferred values.
constexpr std::array kLanguageReplacements = std::to_array<Replacement>({
    {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},   {"aam", "aas"},
    {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"}, {"ccq", "rki"},
    {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"},
    {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"},
    {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
    {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"},
    {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
});

// Withdrawn country codes with their successors.
constexpr std::array kCountryReplacements = std::to_array<Replacement>({
    {"BU", "MM"},
    {"DD", "DE"},
    {"FX", "FR"},
    {"TP", "TL"},
    {"YD", "YE"},
    {"ZR", "CD"},
});

// Compares exactly, so the code must already have the case of the table. A code that is not
// listed, the empty one included, comes back unchanged, and a replacement is not looked up again.
template <std::size_t N>
std::string replaced(std::string code, const std::array<Replacement, N>& table) {
  for (const auto& [from, to] : table) {
    if (code == from) return std::string(to);
  }
  return code;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string raised(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// Script codes are written this way: "HANT" and "hant" both become "Hant". The check for empty
// guards out[0], since a locale without a script passes through here too.
std::string titled(std::string_view text) {
  std::string out = lowered(text);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// True for an empty text as well, so callers check the length besides.
bool allLetters(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool allDigits(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

// Case comes before replacement: "IW" is lowered to "iw" and only then found in the table as "he";
// "bu" is raised to "BU" and becomes "MM".
Locale::Locale(std::string_view languageCode, std::string_view scriptCode, std::string_view countryCode)
    : languageCode_(replaced(lowered(languageCode), kLanguageReplacements)),
      scriptCode_(titled(scriptCode)),
      countryCode_(replaced(raised(countryCode), kCountryReplacements)) {}

// The views all point into `tag`, which is enough because the constructor copies what it keeps.
Locale Locale::fromTag(std::string_view tag) {
  std::vector<std::string_view> subtags;
  // Cuts at either separator, also mixed ones. At least one subtag is always pushed, so an empty
  // tag gives a single empty subtag and front() below stays valid.
  for (std::size_t start = 0;;) {
    const std::size_t end = tag.find_first_of("_-", start);
    subtags.push_back(tag.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::string_view script;
  std::string_view country;
  // Reading ends with the country or with the first subtag that fits neither place. "zh-Hant-TW"
  // gives script "Hant", then country "TW"; in "de-1996" the four digits are no script, so only
  // "de" remains. A second four-letter subtag also ends the loop.
  for (std::size_t i = 1; i < subtags.size() && country.empty(); ++i) {
    const std::string_view subtag = subtags[i];
    if (subtag.size() == 4 && script.empty() && allLetters(subtag)) {
      script = subtag;
    } else if ((subtag.size() == 2 && allLetters(subtag)) || (subtag.size() == 3 && allDigits(subtag))) {
      country = subtag;
    } else {
      break;
    }
  }
  return Locale(subtags.front(), script, country);
}

// Without a script the country follows the language directly, with no empty place between:
// "pt_BR".
std::string Locale::toString() const {
  std::string out = languageCode_;
  if (!scriptCode_.empty()) out += "_" + scriptCode_;
  if (!countryCode_.empty()) out += "_" + countryCode_;
  return out;
}

}  // namespace qv
