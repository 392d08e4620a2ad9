#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct PlayerData {
  std::string name;
  std::int64_t id;
  std::string uid;
  Color color;
};

// A player kept in the participants list, from which game participants are made.
class Player : public DomainValue<Player, PlayerData> {
 public:
  static constexpr std::string_view kTypeId = "Player";
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::int64_t> id = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> name = unset;
  };

  Player();
  explicit Player(Args args);
  Player copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<Player, PlayerData>;

}  // namespace qv
