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
    std::optional<std::int64_t> id;
    std::optional<std::string> currentParticipantId;
    std::optional<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, IX01Participant>> participants;
    std::optional<IX01Participant> winner;
    std::optional<X01GameSettings> settings;
    std::optional<DateTime> date;
    std::optional<std::string> uid;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> id;
    Nullable<std::string> currentParticipantId;
    Nullable<std::string> viewParticipantId;
    std::optional<GameStatus> status;
    std::optional<OrderedMap<std::string, IX01Participant>> participants;
    Nullable<IX01Participant> winner;
    Nullable<X01GameSettings> settings;
    Nullable<std::string> uid;
  };

  X01Game();
  explicit X01Game(Args args);
  X01Game copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01Game, X01GameData>;

}  // namespace qv
