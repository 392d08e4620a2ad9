#pragma once

#include <nlohmann/json.hpp>

#include "domain/atc_game.h"

namespace qv::testing {

// The map form of an Around-the-clock game without what the store does not keep of it: the row ids
// of the game, its settings and its participants (the score and statistics columns are kept
// verbatim, dates as UTC text).
inline nlohmann::json storedForm(const AtcGame& game) {
  nlohmann::json json = nlohmann::json::parse(game.toJson());
  auto strip = [](auto& self, nlohmann::json& node) -> void {
    if (node.is_object()) {
      node.erase("id");
      for (auto& [key, value] : node.items()) self(self, value);
    } else if (node.is_array()) {
      for (auto& value : node) self(self, value);
    }
  };
  strip(strip, json);
  return json;
}

}  // namespace qv::testing
