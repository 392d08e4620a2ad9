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
    std::optional<std::string> name;
    std::optional<std::int64_t> id;
    std::optional<std::vector<Player>> players;
    std::optional<std::string> uid;
    std::optional<Color> color;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::string> name;
    std::optional<std::vector<Player>> players;
  };

  Team();
  explicit Team(Args args);
  Team copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<Team, TeamData>;

}  // namespace qv
