#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "domain/atc_game.h"
#include "domain/cricket_game.h"
#include "domain/x01_game.h"

namespace qv::testing {

// The JSON text with every object's `keys` removed, at every depth: a game's map form without what
// the store does not keep of it.
inline nlohmann::json jsonWithout(std::string_view text, std::initializer_list<const char*> keys) {
  nlohmann::json json = nlohmann::json::parse(text);
  auto strip = [&keys](auto& self, nlohmann::json& node) -> void {
    if (node.is_object()) {
      for (const char* key : keys) node.erase(key);
      for (auto& [key, value] : node.items()) self(self, value);
    } else if (node.is_array()) {
      for (auto& value : node) self(self, value);
    }
  };
  strip(strip, json);
  return json;
}

// The game's map form without what the store does not keep: row ids, the entries being typed and
// a team visit's position per member.
inline nlohmann::json storedForm(const X01Game& game) {
  return jsonWithout(game.toJson(), {"id", "typed_score", "typed_score_per_dart", "index_by_player"});
}

// The game's map form without what the store does not keep: row ids, the round being typed and
// the counters with and without it.
inline nlohmann::json storedForm(const CricketGame& game) {
  return jsonWithout(game.toJson(),
                     {"id", "typed_score", "typed_target_numbers_status", "entered_target_numbers_status"});
}

// The map form of an Around-the-clock game without what the store does not keep of it: the row ids
// of the game, its settings and its participants (the score and statistics columns are kept
// verbatim, dates as UTC text).
inline nlohmann::json storedForm(const AtcGame& game) { return jsonWithout(game.toJson(), {"id"}); }

}  // namespace qv::testing
