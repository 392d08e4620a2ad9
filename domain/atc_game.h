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
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, IAtcParticipant>> participants = unset;
    Arg<IAtcParticipant> winner = unset;
    Arg<AtcGameSettings> settings = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };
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

  AtcGame();
  explicit AtcGame(Args args);
  AtcGame copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcGame, AtcGameData>;

}  // namespace qv
