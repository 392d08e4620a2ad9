#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "domain/value/enum_info.h"

namespace qv {

// The app's enums. Value names and order are stored data (names in game and settings rows and in
// preferences, indexes in the app-settings row): they must never change.

enum class GameType { x01, cricket, aroundTheClock };
enum class GameStatus { notStarted, onGoing, finished };
enum class WinType { bestOf, firstTo };
enum class X01ScoreInputType { numbers, darts };
enum class AtcTargetMode { singles, doubles, trebles };
enum class ThemePalette { sapphire, ruby, emerald, amber, amethyst };
enum class BotScoringAnimationSpeed { instant, fast, medium, slow, snail };
enum class DefaultGameConfigMode { standard, lastUsed };
// The UI's theme mode, kept in the app settings by index.
enum class ThemeMode { system, light, dark };

template <>
struct EnumInfo<GameType> {
  static constexpr std::string_view kName = "GameType";
  static constexpr std::array<std::string_view, 3> kNames = {"x01", "cricket", "aroundTheClock"};
  static constexpr GameType kDefault = GameType::x01;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<GameStatus> {
  static constexpr std::string_view kName = "GameStatus";
  static constexpr std::array<std::string_view, 3> kNames = {"notStarted", "onGoing", "finished"};
  static constexpr GameStatus kDefault = GameStatus::notStarted;
  static constexpr bool kHasCodec = true;
};
template <>
struct EnumInfo<WinType> {
  static constexpr std::string_view kName = "WinType";
  static constexpr std::array<std::string_view, 2> kNames = {"bestOf", "firstTo"};
  static constexpr WinType kDefault = WinType::firstTo;
  static constexpr bool kHasCodec = true;
};
template <>
struct EnumInfo<X01ScoreInputType> {
  static constexpr std::string_view kName = "X01ScoreInputType";
  static constexpr std::array<std::string_view, 2> kNames = {"numbers", "darts"};
  static constexpr X01ScoreInputType kDefault = X01ScoreInputType::numbers;
  static constexpr bool kHasCodec = true;
};
template <>
struct EnumInfo<AtcTargetMode> {
  static constexpr std::string_view kName = "AtcTargetMode";
  static constexpr std::array<std::string_view, 3> kNames = {"singles", "doubles", "trebles"};
  static constexpr AtcTargetMode kDefault = AtcTargetMode::doubles;
  static constexpr bool kHasCodec = true;
};
template <>
struct EnumInfo<ThemePalette> {
  static constexpr std::string_view kName = "ThemePalette";
  static constexpr std::array<std::string_view, 5> kNames = {"sapphire", "ruby", "emerald", "amber",
                                                             "amethyst"};
  static constexpr ThemePalette kDefault = ThemePalette::emerald;
  static constexpr bool kHasCodec = true;
};
template <>
struct EnumInfo<BotScoringAnimationSpeed> {
  static constexpr std::string_view kName = "BotScoringAnimationSpeed";
  static constexpr std::array<std::string_view, 5> kNames = {"instant", "fast", "medium", "slow", "snail"};
  static constexpr BotScoringAnimationSpeed kDefault = BotScoringAnimationSpeed::medium;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<DefaultGameConfigMode> {
  static constexpr std::string_view kName = "DefaultGameConfigMode";
  static constexpr std::array<std::string_view, 2> kNames = {"standard", "lastUsed"};
  static constexpr DefaultGameConfigMode kDefault = DefaultGameConfigMode::standard;
  static constexpr bool kHasCodec = false;
};
template <>
struct EnumInfo<ThemeMode> {
  static constexpr std::string_view kName = "ThemeMode";
  static constexpr std::array<std::string_view, 3> kNames = {"system", "light", "dark"};
  static constexpr ThemeMode kDefault = ThemeMode::dark;
  static constexpr bool kHasCodec = false;
};

// The delay per dart with which a bot's visit is shown: the one table of it. A speed without an entry
// (an index stored by a later version) takes kFallbackBotScoringDelayMilliseconds.
inline constexpr int kFallbackBotScoringDelayMilliseconds = 1000;
constexpr int botScoringDelayMilliseconds(BotScoringAnimationSpeed speed) {
  constexpr std::array<int, 5> kDelays = {0, 250, 550, 1000, 2500};
  const auto index = static_cast<std::size_t>(speed);
  return index < kDelays.size() ? kDelays[index] : kFallbackBotScoringDelayMilliseconds;
}

// Reads a stored Around-the-clock target mode: the retired name "standard" is `singles`, any other
// text must be a value name (else MappingError).
AtcTargetMode readAtcTargetMode(std::string_view text);

// Reads the stored default game configuration mode: missing or unknown names give `standard`.
DefaultGameConfigMode readDefaultGameConfigMode(std::optional<std::string_view> text);

}  // namespace qv
