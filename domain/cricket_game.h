#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "domain/cricket_game_settings.h"
#include "domain/cricket_participant.h"
#include "domain/enums.h"
#include "domain/family_game.h"

namespace qv {

class CricketGame;

// The types and copy rules of a Cricket match.
struct CricketGameTraits {
  using Game = CricketGame;
  using Participant = ICricketParticipant;
  using Settings = CricketGameSettings;
  static constexpr GameType kGameType = GameType::cricket;
  // Stored type id: must never change.
  static constexpr std::string_view kTypeId = "CricketGame";
  static constexpr bool kDefaultToFirstParticipant = false;
  // The preference key of the last used settings: stored data, must never change.
  static constexpr std::string_view kLastSettingsKey = "last_cricket_game_settings";
  // Stored last used settings as a new match starts from them: fresh settings of the match options
  // only, each option outside its range at its default (sets and legs at the nearest bound).
  static CricketGameSettings lastUsedSettings(const CricketGameSettings& stored);
  // Its own settings in a bug report: their lines of the text (after the sets and legs) and their
  // fields of the map.
  static std::string reportLines(const CricketGameSettings& settings);
  static void addReportFields(const CricketGameSettings& settings, nlohmann::ordered_json& fields);
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, ICricketParticipant>> participants = unset;
    Nullable<ICricketParticipant> winner = unset;
    Nullable<CricketGameSettings> settings = unset;
  };
};

// One Cricket match. `participants` are keyed by uid in play order; the current and viewed
// participant default to the empty text (the engine sets them when the match starts).
class CricketGame : public FamilyGame<CricketGameTraits> {
 public:
  using FamilyGame::FamilyGame;
};

extern template class FamilyGame<CricketGameTraits>;
extern template class DomainValue<CricketGame, FamilyGameData<CricketGameTraits>>;

}  // namespace qv
