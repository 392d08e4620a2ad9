#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "domain/atc_game_settings.h"
#include "domain/atc_participant.h"
#include "domain/enums.h"
#include "domain/family_game.h"

namespace qv {

class AtcGame;

// The types and copy rules of an Around-the-clock match.
struct AtcGameTraits {
  using Game = AtcGame;
  using Participant = IAtcParticipant;
  using Settings = AtcGameSettings;
  static constexpr GameType kGameType = GameType::aroundTheClock;
  // Stored type id: must never change.
  static constexpr std::string_view kTypeId = "AtcGame";
  static constexpr bool kDefaultToFirstParticipant = true;
  // The preference key of the last used settings: stored data, must never change.
  static constexpr std::string_view kLastSettingsKey = "last_atc_game_settings";
  // Stored last used settings as a new match starts from them: fresh settings of the match options
  // only, each option outside its range at its default (sets and legs at the nearest bound).
  static AtcGameSettings lastUsedSettings(const AtcGameSettings& stored);
  // Its own settings in a bug report: their lines of the text (after the sets and legs) and their
  // fields of the map.
  static std::string reportLines(const AtcGameSettings& settings);
  static void addReportFields(const AtcGameSettings& settings, nlohmann::ordered_json& fields);
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> id = unset;
    Nullable<std::string> currentParticipantId = unset;
    Nullable<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, IAtcParticipant>> participants = unset;
    Nullable<IAtcParticipant> winner = unset;
    Nullable<AtcGameSettings> settings = unset;
  };
};

// One Around-the-clock match. `participants` are keyed by uid in play order; the current and
// viewed participant default to the first one (empty text without participants).
class AtcGame : public FamilyGame<AtcGameTraits> {
 public:
  using FamilyGame::FamilyGame;
};

extern template class FamilyGame<AtcGameTraits>;
extern template class DomainValue<AtcGame, FamilyGameData<AtcGameTraits>>;

}  // namespace qv
