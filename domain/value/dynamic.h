#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// The map form of a domain value: null, a boolean, an integer, a double, a text, a list, or a map
// that keeps its insertion order and may have non-text keys (integers). JSON text always has text
// keys, so integer keys become their decimal text there.
class Dynamic {
 public:
  struct Entry;
  using List = std::vector<Dynamic>;
  using Map = std::vector<Entry>;
  enum class Kind { null, boolean, integer, real, text, list, map };

  // The constructors are defined after Entry: clang instantiates the map's destructor with the
  // variant's constructors and needs Entry complete there.
  Dynamic();
  Dynamic(std::nullptr_t);
  Dynamic(bool value);
  template <std::integral I>
  requires(!std::same_as<I, bool>) Dynamic(I value);
  Dynamic(double value);
  Dynamic(std::string value);
  Dynamic(std::string_view value);
  Dynamic(const char* value);
  Dynamic(List value);
  Dynamic(Map value);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::null; }
  bool isMap() const { return kind() == Kind::map; }
  bool isList() const { return kind() == Kind::list; }

  // Unchecked readers: call only after testing kind().
  bool asBool() const { return std::get<bool>(value_); }
  std::int64_t asInt() const { return std::get<std::int64_t>(value_); }
  double asDouble() const { return std::get<double>(value_); }
  const std::string& asText() const { return std::get<std::string>(value_); }
  const List& asList() const { return std::get<List>(value_); }
  const Map& asMap() const { return std::get<Map>(value_); }
  Map& mutableMap() { return std::get<Map>(value_); }
  List& mutableList() { return std::get<List>(value_); }

  // The value under a text key of a map, or nullptr when absent or when this is no map.
  const Dynamic* find(std::string_view key) const;

  // The type's name as the decoding errors show it ("int", "String", "List<dynamic>", ...).
  std::string_view typeName() const;

  std::string toJson() const;
  // Throws std::invalid_argument when the text is not JSON.
  static Dynamic fromJson(std::string_view text);

  friend bool operator==(const Dynamic& a, const Dynamic& b);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> value_;
};

struct Dynamic::Entry {
  Dynamic key;
  Dynamic value;
  friend bool operator==(const Entry& a, const Entry& b) = default;
};

inline Dynamic::Dynamic() = default;
inline Dynamic::Dynamic(std::nullptr_t) {}
inline Dynamic::Dynamic(bool value) : value_(value) {}
template <std::integral I>
requires(!std::same_as<I, bool>) inline Dynamic::Dynamic(I value)
    : value_(static_cast<std::int64_t>(value)) {}
inline Dynamic::Dynamic(double value) : value_(value) {}
inline Dynamic::Dynamic(std::string value) : value_(std::move(value)) {}
inline Dynamic::Dynamic(std::string_view value) : value_(std::string(value)) {}
inline Dynamic::Dynamic(const char* value) : value_(std::string(value)) {}
inline Dynamic::Dynamic(List value) : value_(std::move(value)) {}
inline Dynamic::Dynamic(Map value) : value_(std::move(value)) {}

}  // namespace qv
