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
    std::optional<std::int64_t> id;
    std::optional<std::string> currentParticipantId;
    std::optional<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, ICricketParticipant>> participants;
    std::optional<ICricketParticipant> winner;
    std::optional<CricketGameSettings> settings;
    std::optional<DateTime> date;
    std::optional<std::string> uid;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> id;
    std::optional<std::string> currentParticipantId;
    std::optional<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, ICricketParticipant>> participants;
    Nullable<ICricketParticipant> winner;
    Nullable<CricketGameSettings> settings;
    Nullable<std::string> uid;
  };

  CricketGame();
  explicit CricketGame(Args args);
  CricketGame copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketGame, CricketGameData>;

}  // namespace qv
