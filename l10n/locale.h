#pragma once

#include <string>
#include <string_view>

namespace qv {

// A language with an optional script and country, held in canonical form: a deprecated language
// subtag reads as its preferred value ("in" as "id", "mo" as "ro") and a withdrawn country code as
// its successor ("BU" as "MM"). An empty script or country means none.
class Locale {
 public:
  Locale() = default;
  explicit Locale(std::string_view languageCode, std::string_view scriptCode = {},
                  std::string_view countryCode = {});

  // Reads "pt_BR", "zh-Hant-TW" or "de": language, then an optional four-letter script, then an
  // optional two-letter or three-digit country; other subtags (variants, extensions) are dropped.
  static Locale fromTag(std::string_view tag);

  const std::string& languageCode() const { return languageCode_; }
  const std::string& scriptCode() const { return scriptCode_; }
  const std::string& countryCode() const { return countryCode_; }

  // The codes present, joined by underscores: "pt_BR", "zh_Hant_TW".
  std::string toString() const;

  bool operator==(const Locale&) const = default;

 private:
  std::string languageCode_;
  std::string scriptCode_;
  std::string countryCode_;
};

}  // namespace qv
