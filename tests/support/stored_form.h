#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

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

}  // namespace qv::testing
