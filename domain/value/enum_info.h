#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace qv {

// Describes one enum: its name, its value names in declared order (the index is the position),
// its default and whether it has a name codec in the MapperRegistry. Value names and order are
// stored data: they must never change.
template <class E>
struct EnumInfo;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::kName;
  EnumInfo<E>::kNames;
  EnumInfo<E>::kDefault;
  EnumInfo<E>::kHasCodec;
};

template <DescribedEnum E>
constexpr std::string_view enumName(E value) {
  return EnumInfo<E>::kNames[static_cast<std::size_t>(value)];
}

template <DescribedEnum E>
constexpr std::int64_t enumIndex(E value) {
  return static_cast<std::int64_t>(value);
}

// "GameStatus.onGoing"
template <DescribedEnum E>
std::string enumText(E value) {
  return std::string(EnumInfo<E>::kName) + "." + std::string(enumName(value));
}

// The value whose name equals `name` exactly (no trimming, no case folding), if any.
template <DescribedEnum E>
constexpr std::optional<E> tryEnumFromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumInfo<E>::kNames.size(); ++i) {
    if (EnumInfo<E>::kNames[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

namespace detail {
std::string noEnumValueMessage(std::string_view name);
[[noreturn]] void throwNoEnumValue(std::string_view enumName, std::string_view name);
void registerEnumMapper(std::string_view enumName, const std::type_info& type);
}  // namespace detail

// The value whose name equals `name` exactly; any other text throws MappingError with the cause
// "No enum value matches '<name>', did you use the correct mode or case-style or forgot to specify
// a default value?".
template <DescribedEnum E>
E enumFromName(std::string_view name) {
  if (const auto value = tryEnumFromName<E>(name)) return *value;
  detail::throwNoEnumValue(EnumInfo<E>::kName, name);
}

// The value at a stored index, if the enum has one there.
template <DescribedEnum E>
constexpr std::optional<E> tryEnumFromIndex(std::int64_t index) {
  if (index >= 0 && index < static_cast<std::int64_t>(EnumInfo<E>::kNames.size()))
    return static_cast<E>(index);
  return std::nullopt;
}

// Adds the enum's name codec to the MapperRegistry once (enums without a codec add nothing).
template <DescribedEnum E>
void ensureEnumMapper() {
  if constexpr (EnumInfo<E>::kHasCodec) {
    static const bool registered = (detail::registerEnumMapper(EnumInfo<E>::kName, typeid(E)), true);
    (void)registered;
  }
}

}  // namespace qv
