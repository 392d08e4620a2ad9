#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_game_settings.h"
#include "domain/cricket_participant.h"
#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

struct CricketGameData {
  std::int64_t id;
  std::string currentParticipantId;
  std::string viewParticipantId;
  GameStatus status;
  OrderedMap<std::string, ICricketParticipant> participants;
  std::optional<ICricketParticipant> winner;
  CricketGameSettings settings;
  DateTime date;
  std::string uid;
};

// One Cricket match. `participants` are keyed by uid in play order; the current and viewed
// participant default to the empty text (the engine sets them when the match starts).
class CricketGame : public DomainValue<CricketGame, CricketGameData> {
 public:
  static constexpr std::string_view kTypeId = "CricketGame";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, ICricketParticipant>> participants = unset;
    Arg<ICricketParticipant> winner = unset;
    Arg<CricketGameSettings> settings = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, ICricketParticipant>> participants = unset;
    Nullable<ICricketParticipant> winner = unset;
    Nullable<CricketGameSettings> settings = unset;
    Nullable<std::string> uid = unset;
  };

  CricketGame();
  explicit CricketGame(Args args);
  CricketGame copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketGame, CricketGameData>;

}  // namespace qv
