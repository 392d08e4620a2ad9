/*
 * Defines how app settings are built and how their fields map to stored names. The constructor
 * turns Args into the data the base class holds, and the schema ties each stored name to its data
 * member and its argument.
 */
#include "domain/app_settings.h"

#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

// An unset id becomes 0 and an unset uid a generated one.
AppSettings::AppSettings(Args args)
    : DomainValue(AppSettingsData{
          .id = args.id.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .botScoringSpeed = std::move(args.botScoringSpeed).get(),
          .themeMode = std::move(args.themeMode).get(),
          .themePalette = std::move(args.themePalette).get(),
          .languageCode = std::move(args.languageCode).get(),
          .showTutorial = std::move(args.showTutorial).get(),
      }) {}

// Built once, on the first call. The defaults belong to this table and not to the constructor. As
// the return type is deduced, only code after this definition can call it.
const auto& AppSettings::schema() {
  static const auto table = detail::schema<AppSettingsData, Args>(
      kTypeId, &detail::ensureAll<ThemePalette>, detail::field("id", &Data::id, &Args::id),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("botScoringSpeed", &Data::botScoringSpeed, &Args::botScoringSpeed)
          .withTableDefault(BotScoringAnimationSpeed::medium),
      detail::field("themeMode", &Data::themeMode, &Args::themeMode).withTableDefault(ThemeMode::dark),
      detail::field("themePalette", &Data::themePalette, &Args::themePalette)
          .withTableDefault(ThemePalette::emerald),
      detail::field("languageCode", &Data::languageCode, &Args::languageCode)
          .withTableDefault(std::string("en")),
      detail::field("showTutorial", &Data::showTutorial, &Args::showTutorial).withTableDefault(true));
  return table;
}

// The header's extern declaration keeps other sources from instantiating this, so they link
// against it here.
template class DomainValue<AppSettings, AppSettingsData>;

}  // namespace qv
