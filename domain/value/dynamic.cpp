/*
 * Converts Dynamic values to and from JSON text and looks up map entries. Writing copies the value
 * recursively into an ordered JSON tree and dumps it. Reading feeds parser events to
 * DynamicBuilder, which keeps the open containers on a stack and attaches each one to its parent
 * when it closes.
 */
#include "domain/value/dynamic.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qv {
namespace {

using Json = nlohmann::ordered_json;

// JSON allows only text keys: integer 20 becomes "20", and other kinds use their own JSON text,
// such as "true". An integer 20 and a text "20" in one map therefore meet in the same key.
std::string keyText(const Dynamic& key) {
  switch (key.kind()) {
    case Dynamic::Kind::text:
      return key.asText();
    case Dynamic::Kind::integer:
      return std::to_string(key.asInt());
    default:
      return key.toJson();
  }
}

Json toJsonValue(const Dynamic& value) {
  switch (value.kind()) {
    case Dynamic::Kind::null:
      return nullptr;
    case Dynamic::Kind::boolean:
      return value.asBool();
    case Dynamic::Kind::integer:
      return value.asInt();
    case Dynamic::Kind::real:
      return value.asDouble();
    case Dynamic::Kind::text:
      return value.asText();
    case Dynamic::Kind::list: {
      Json out = Json::array();
      for (const auto& item : value.asList()) out.push_back(toJsonValue(item));
      return out;
    }
    case Dynamic::Kind::map: {
      Json out = Json::object();
      // Assigning through the key keeps the last value of a repeated key, in agreement with
      // Dynamic::find.
      for (const auto& entry : value.asMap()) out[keyText(entry.key)] = toJsonValue(entry.value);
      return out;
    }
  }
  return nullptr;
}

// Builds the value straight from the parser's events, without an intermediate JSON tree.
class DynamicBuilder : public nlohmann::json_sax<Json> {
 public:
  Dynamic result;

  bool null() override { return put(Dynamic()); }
  bool boolean(bool value) override { return put(Dynamic(value)); }
  bool number_integer(number_integer_t value) override { return put(Dynamic(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    // Integers above the signed 64-bit range become doubles and may lose digits:
    // 18446744073709551615 is held as 18446744073709551616.0.
    if (value > static_cast<number_unsigned_t>(INT64_MAX)) return put(Dynamic(static_cast<double>(value)));
    return put(Dynamic(static_cast<std::int64_t>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return put(Dynamic(value)); }
  bool string(string_t& value) override { return put(Dynamic(std::move(value))); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    checkDepth();
    stack_.push_back(Dynamic(Dynamic::Map{}));
    return true;
  }
  bool key(string_t& value) override {
    keys_.push_back(std::move(value));
    return true;
  }
  bool end_object() override { return finish(); }
  bool start_array(std::size_t) override {
    checkDepth();
    stack_.push_back(Dynamic(Dynamic::List{}));
    return true;
  }
  bool end_array() override { return finish(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    // Throwing, where returning false would merely stop the parse, carries the parser's message to
    // the caller of fromJson.
    throw std::invalid_argument(error.what());
  }

 private:
  // Nesting is bounded so that a hostile text cannot exhaust the stack of the recursive readers.
  static constexpr std::size_t kMaxDepth = 256;
  void checkDepth() const {
    // Tested before the push, so 256 containers may be open at once and the 257th fails.
    if (stack_.size() >= kMaxDepth) throw std::invalid_argument("JSON text nested too deeply");
  }

  // With no container open, the value is the whole document; otherwise it joins the innermost
  // list, or the innermost map under the latest pending key.
  bool put(Dynamic value) {
    if (stack_.empty()) {
      result = std::move(value);
    } else if (stack_.back().isList()) {
      stack_.back().mutableList().push_back(std::move(value));
    } else {
      stack_.back().mutableMap().push_back({Dynamic(std::move(keys_.back())), std::move(value)});
      keys_.pop_back();
    }
    return true;
  }
  bool finish() {
    // The container must leave the stack before put, which would otherwise see it as its own
    // parent. For {"a":[1]}, the closing list is popped and stored under "a", then the map is
    // popped and becomes result.
    Dynamic done = std::move(stack_.back());
    stack_.pop_back();
    return put(std::move(done));
  }

  std::vector<Dynamic> stack_;
  // Keys still waiting for their value, one for each open object that is partway through an entry,
  // since that value may itself be an object with keys.
  std::vector<std::string> keys_;
};

}  // namespace

const Dynamic* Dynamic::find(std::string_view key) const {
  if (!isMap()) return nullptr;
  // The last of repeated keys wins, as with any JSON reader that builds a map.
  const Dynamic* found = nullptr;
  for (const auto& entry : asMap()) {
    // Only text keys can match, so an integer key 20 is not found by "20". The result points into
    // this map and is valid only while the map is unchanged.
    if (entry.key.kind() == Kind::text && entry.key.asText() == key) found = &entry.value;
  }
  return found;
}

std::string_view Dynamic::typeName() const {
  switch (kind()) {
    case Kind::null:
      return "Null";
    case Kind::boolean:
      return "bool";
    case Kind::integer:
      return "int";
    case Kind::real:
      return "double";
    case Kind::text:
      return "String";
    case Kind::list:
      return "List<dynamic>";
    case Kind::map:
      return "Map<String, dynamic>";
  }
  return "dynamic";
}

std::string Dynamic::toJson() const { return toJsonValue(*this).dump(); }

Dynamic Dynamic::fromJson(std::string_view text) {
  DynamicBuilder builder;
  if (!Json::sax_parse(text, &builder)) throw std::invalid_argument("Invalid JSON text");
  return std::move(builder.result);
}

// Kinds must match, so integer 1 differs from real 1.0, and maps with the same entries in another
// order are unequal.
bool operator==(const Dynamic& a, const Dynamic& b) { return a.value_ == b.value_; }

}  // namespace qv
