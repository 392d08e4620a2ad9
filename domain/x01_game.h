#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "domain/enums.h"
#include "domain/family_game.h"
#include "domain/x01_game_settings.h"
#include "domain/x01_participant.h"

namespace qv {

class X01Game;

// The types and copy rules of an X01 match.
struct X01GameTraits {
  using Game = X01Game;
  using Participant = IX01Participant;
  using Settings = X01GameSettings;
  static constexpr GameType kGameType = GameType::x01;
  // Stored type id: must never change.
  static constexpr std::string_view kTypeId = "X01Game";
  static constexpr bool kDefaultToFirstParticipant = true;
  // The preference key of the last used settings: stored data, must never change.
  static constexpr std::string_view kLastSettingsKey = "last_x01_game_settings";
  // Stored last used settings as a new match starts from them: fresh settings of the match options
  // only, each option outside its range at its default (sets and legs at the nearest bound).
  static X01GameSettings lastUsedSettings(const X01GameSettings& stored);
  // Its own settings in a bug report: their lines of the text (after the sets and legs) and their
  // fields of the map.
  static std::string reportLines(const X01GameSettings& settings);
  static void addReportFields(const X01GameSettings& settings, nlohmann::ordered_json& fields);
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> id = unset;
    Nullable<std::string> currentParticipantId = unset;
    Nullable<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, IX01Participant>> participants = unset;
    Nullable<IX01Participant> winner = unset;
    Nullable<X01GameSettings> settings = unset;
    Nullable<std::string> uid = unset;
  };
};

// One X01 match. `participants` are keyed by uid in play order; the current and viewed
// participant default to the first one (empty text without participants).
class X01Game : public FamilyGame<X01GameTraits> {
 public:
  using FamilyGame::FamilyGame;
};

extern template class FamilyGame<X01GameTraits>;
extern template class DomainValue<X01Game, FamilyGameData<X01GameTraits>>;

}  // namespace qv
