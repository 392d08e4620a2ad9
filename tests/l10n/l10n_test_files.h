#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace qv::testing {

using Json = nlohmann::ordered_json;

// A language file or test data file, keys in file order.
inline Json readJson(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return Json::parse(in);
}

// How often part occurs in text, without overlaps.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
  return found;
}

// An argument as a line of the language `code` holds it: in Arabic and Urdu, which read from the right,
// between a first strong isolate and its end, so that it keeps its own order there.
inline std::string placed(const std::string& code, const std::string& argument) {
  return code == "ar" || code == "ur" ? "\u2068" + argument + "\u2069" : argument;
}

}  // namespace qv::testing
