#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/atc_game_settings.h"
#include "domain/atc_participant.h"
#include "domain/enums.h"
#include "domain/value/domain_value.h"

namespace qv {

struct AtcGameData {
  std::int64_t id;
  std::string currentParticipantId;
  std::string viewParticipantId;
  GameStatus status;
  OrderedMap<std::string, IAtcParticipant> participants;
  std::optional<IAtcParticipant> winner;
  AtcGameSettings settings;
  DateTime date;
  std::string uid;
};

// One Around-the-clock match. `participants` are keyed by uid in play order; the current and
// viewed participant default to the first one (empty text without participants).
class AtcGame : public DomainValue<AtcGame, AtcGameData> {
 public:
  static constexpr std::string_view kTypeId = "AtcGame";
  struct Args {
    std::optional<std::int64_t> id;
    std::optional<std::string> currentParticipantId;
    std::optional<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, IAtcParticipant>> participants;
    std::optional<IAtcParticipant> winner;
    std::optional<AtcGameSettings> settings;
    std::optional<DateTime> date;
    std::optional<std::string> uid;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> id;
    Nullable<std::string> currentParticipantId;
    Nullable<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, IAtcParticipant>> participants;
    Nullable<IAtcParticipant> winner;
    Nullable<AtcGameSettings> settings;
  };

  AtcGame();
  explicit AtcGame(Args args);
  AtcGame copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcGame, AtcGameData>;

}  // namespace qv
