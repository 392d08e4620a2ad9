#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

struct AppSettingsData {
  std::int64_t id;
  std::string uid;
  BotScoringAnimationSpeed botScoringSpeed;
  ThemeMode themeMode;
  ThemePalette themePalette;
  std::string languageCode;
  bool showTutorial;
};

// The user's stored app settings. The constructor needs all five settings; decoding a map
// fills absent ones with the defaults (medium, dark, emerald, "en", tutorial on).
class AppSettings : public DomainValue<AppSettings, AppSettingsData> {
 public:
  static constexpr std::string_view kTypeId = "AppSettings";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> uid = unset;
    Required<BotScoringAnimationSpeed> botScoringSpeed;
    Required<ThemeMode> themeMode;
    Required<ThemePalette> themePalette;
    Required<std::string> languageCode;
    Required<bool> showTutorial;
  };

  explicit AppSettings(Args args);

  static const auto& schema();
};

extern template class DomainValue<AppSettings, AppSettingsData>;

}  // namespace qv
