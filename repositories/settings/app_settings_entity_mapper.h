#pragma once

#include <string_view>

#include "domain/app_settings.h"
#include "store/schema/common_entities.h"

namespace qv {

// Converts the app settings to and from their stored row. The three enums are stored by their
// position in the enum's value list (these positions are stored data and must never change); a
// stored position outside its list reads as that field's default, with a warning. Stateless.
class AppSettingsEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "AppSettingsEntityMapper";

  AppSettingsModel toEntity(const AppSettings& settings) const;
  AppSettings fromEntity(const AppSettingsModel& row) const;
};

}  // namespace qv
