/*
 * Converts loosely typed Dynamic values into numbers, booleans, strings, dates and colours,
 * accepting several source kinds for each target. Bad input raises DecodeFailure, which toError()
 * later turns into a MappingError naming the type and the path to the field. The number helpers
 * are shared, so integers, dates and colours follow the same truncation and range rules.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "domain/value/domain_value_impl.h"

namespace qv::detail {
namespace {

// The casts to unsigned char matter: std::isspace is undefined for negative char values, which
// non-ASCII bytes can be.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A number written as text, integer or decimal; leading '+' allowed, surrounding blanks ignored.
std::optional<double> parseNumber(std::string_view text, std::optional<std::int64_t>* asInteger) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // The integer reading comes first because a double cannot hold every 64-bit integer exactly.
  // "12.5" stops at the dot, fails the end check and is read again as a double.
  std::int64_t integer = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
  if (error == std::errc() && end == text.data() + text.size()) {
    if (asInteger) *asInteger = integer;
    return static_cast<double>(integer);
  }
  double real = 0;
  auto [realEnd, realError] = std::from_chars(text.data(), text.data() + text.size(), real);
  if (realError == std::errc() && realEnd == text.data() + text.size()) return real;
  return std::nullopt;
}

[[noreturn]] void failNumber(std::string_view text) {
  throw DecodeFailure("Invalid number '" + std::string(text) + "'.");
}

// Drops the fraction towards zero, so -2.9 gives -2. The lower bound is inclusive because -2^63
// itself fits; NaN and infinities are refused.
std::int64_t truncated(double value) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0) {
    throw DecodeFailure("Number " + doubleText(value) + " does not fit an int.");
  }
  return static_cast<std::int64_t>(value);
}

}  // namespace

// With type id "Team" and the path "players", the message begins "Failed to decode (Team).players:
// ". The bare cause is passed along separately.
MappingError DecodeFailure::toError(std::string_view typeId) const {
  std::string message = "Failed to decode (" + std::string(typeId) + ")";
  for (const auto& key : path_) message += "." + key;
  message += ": " + cause_;
  return MappingError(message, cause_);
}

void failExpected(std::string_view expected, const Dynamic& found) {
  throw DecodeFailure("Expected a value of type " + std::string(expected) + ", but got type " +
                      std::string(found.typeName()) + ".");
}

// Each capital gets its own underscore and digits get none: "first9dartsAvg" becomes
// "first9darts_avg", and a leading capital yields a leading underscore.
std::string snakeCase(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 4);
  for (const char c : name) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += '_';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return out;
}

// NaN and infinities are handled first, or they would end up with ".0" appended. to_chars writes
// the shortest text that reads back to the same value: 3.0 comes out as "3" and becomes "3.0",
// while 100000.0 comes out as "1e+05" and stays so.
std::string doubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

Dynamic parseJsonFor(std::string_view typeId, std::string_view text) {
  try {
    return Dynamic::fromJson(text);
  } catch (const std::exception& error) {
    throw MappingError("Failed to decode (" + std::string(typeId) + "): " + error.what(), error.what());
  }
}

std::int64_t Codec<std::int64_t>::decode(const Dynamic& d) {
  switch (d.kind()) {
    case Dynamic::Kind::integer:
      return d.asInt();
    case Dynamic::Kind::real:
      return truncated(d.asDouble());
    case Dynamic::Kind::text: {
      std::optional<std::int64_t> integer;
      const auto number = parseNumber(d.asText(), &integer);
      if (!number) failNumber(d.asText());
      // Whole numbers in text keep full 64-bit precision; "12.7" goes through the double and gives
      // 12.
      return integer ? *integer : truncated(*number);
    }
    default:
      failExpected("num or String", d);
  }
}

double Codec<double>::decode(const Dynamic& d) {
  switch (d.kind()) {
    case Dynamic::Kind::integer:
      return static_cast<double>(d.asInt());
    case Dynamic::Kind::real:
      return d.asDouble();
    case Dynamic::Kind::text: {
      const auto number = parseNumber(d.asText(), nullptr);
      if (!number) failNumber(d.asText());
      return *number;
    }
    default:
      failExpected("num or String", d);
  }
}

bool Codec<bool>::decode(const Dynamic& d) {
  switch (d.kind()) {
    case Dynamic::Kind::boolean:
      return d.asBool();
    case Dynamic::Kind::integer:
      return d.asInt() != 0;
    case Dynamic::Kind::real:
      return d.asDouble() != 0;
    case Dynamic::Kind::text:
      // Text never fails here: anything but exactly "true", such as "TRUE" or "1", reads as false.
      return d.asText() == "true";
    default:
      failExpected("bool, num or String", d);
  }
}

std::string Codec<std::string>::decode(const Dynamic& d) {
  switch (d.kind()) {
    case Dynamic::Kind::text:
      return d.asText();
    case Dynamic::Kind::integer:
      return std::to_string(d.asInt());
    case Dynamic::Kind::real:
      return doubleText(d.asDouble());
    case Dynamic::Kind::boolean:
      return d.asBool() ? "true" : "false";
    case Dynamic::Kind::null:
      return "null";
    default:
      // The remaining kinds are kept as their JSON text, so this decoder has no rejecting branch.
      return d.toJson();
  }
}

// Numbers count milliseconds since the epoch and give a local-time value, while text follows
// tryParse(). The factories' std::out_of_range is turned into DecodeFailure so that callers see
// one kind of error.
DateTime Codec<DateTime>::decode(const Dynamic& d) {
  try {
    switch (d.kind()) {
      case Dynamic::Kind::text:
        if (const auto parsed = DateTime::tryParse(d.asText())) return *parsed;
        throw DecodeFailure("Invalid date format '" + d.asText() + "'.");
      case Dynamic::Kind::integer:
        return DateTime::fromMillisecondsSinceEpoch(d.asInt());
      case Dynamic::Kind::real:
        return DateTime::fromMillisecondsSinceEpoch(truncated(d.asDouble()));
      default:
        failExpected("String or num", d);
    }
  } catch (const std::out_of_range& error) {
    throw DecodeFailure(error.what());
  }
}

Color Codec<Color>::decode(const Dynamic& d) {
  // Keeping the low 32 bits lets a colour stored as a signed number decode too: -16777216 becomes
  // 0xFF000000.
  return Color(static_cast<std::uint32_t>(Codec<std::int64_t>::decode(d) & 0xFFFFFFFF));
}

void Codec<Color>::text(std::string& out, Color v) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "Color(0x%08x)", v.argb);
  out += buffer;
}

}  // namespace qv::detail
