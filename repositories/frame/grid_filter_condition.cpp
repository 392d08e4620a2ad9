/*
 * Turns a filter value into comparison text by visiting its variant, with doubles formatted
 * separately so that whole ones stay distinct from integers.
 */
#include "repositories/frame/grid_filter_condition.h"

#include <charconv>
#include <system_error>

namespace qv {

namespace {

std::string doubleText(double v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // The shortest round-trip form of 5.0 is "5", so it gains ".0"; 100000.0 gives "1e+05", and like
  // "inf" and "nan" stays unchanged.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string filterValueText(const FilterValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return doubleText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace qv
