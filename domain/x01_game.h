#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/value/domain_value.h"
#include "domain/x01_game_settings.h"
#include "domain/x01_participant.h"

namespace qv {

struct X01GameData {
  std::int64_t id;
  std::string currentParticipantId;
  std::string viewParticipantId;
  GameStatus status;
  OrderedMap<std::string, IX01Participant> participants;
  std::optional<IX01Participant> winner;
  X01GameSettings settings;
  DateTime date;
  std::string uid;
};

// One X01 match. `participants` are keyed by uid in play order; the current and viewed
// participant default to the first one (empty text without participants).
class X01Game : public DomainValue<X01Game, X01GameData> {
 public:
  static constexpr std::string_view kTypeId = "X01Game";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> currentParticipantId = unset;
    Arg<std::string> viewParticipantId = unset;
    Arg<GameStatus> status = unset;
    Arg<OrderedMap<std::string, IX01Participant>> participants = unset;
    Arg<IX01Participant> winner = unset;
    Arg<X01GameSettings> settings = unset;
    Arg<DateTime> date = unset;
    Arg<std::string> uid = unset;
  };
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

  X01Game();
  explicit X01Game(Args args);
  X01Game copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01Game, X01GameData>;

}  // namespace qv
