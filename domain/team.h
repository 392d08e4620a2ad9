#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/player.h"
#include "domain/value/domain_value.h"

namespace qv {

struct TeamData {
  std::string name;
  std::int64_t id;
  std::vector<Player> players;
  std::string uid;
  Color color;
};

// A team kept in the participants list, with its member players in order.
class Team : public DomainValue<Team, TeamData> {
 public:
  static constexpr std::string_view kTypeId = "Team";
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::int64_t> id = unset;
    Arg<std::vector<Player>> players = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> name = unset;
    Arg<std::vector<Player>> players = unset;
  };

  Team();
  explicit Team(Args args);
  Team copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<Team, TeamData>;

}  // namespace qv
