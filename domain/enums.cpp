/*
 * Builds the error for enum names that fail to decode, registers enum mappers, and reads two
 * stored modes, one strictly and one with a fallback.
 */
#include "domain/enums.h"

#include <string>

#include "domain/value/mapper_registry.h"
#include "domain/value/mapping_error.h"

namespace qv {
namespace detail {

std::string noEnumValueMessage(std::string_view name) {
  return "No enum value matches '" + std::string(name) +
         "', did you use the correct mode or case-style or forgot to specify a default value?";
}

// The cause is passed twice: inside the full message and on its own.
void throwNoEnumValue(std::string_view enumName, std::string_view name) {
  const std::string cause = noEnumValueMessage(name);
  throw MappingError("Failed to decode (" + std::string(enumName) + "): " + cause, cause);
}

void registerEnumMapper(std::string_view enumName, const std::type_info& type) {
  MapperRegistry::instance().add(enumName, std::type_index(type));
}

}  // namespace detail

AtcTargetMode readAtcTargetMode(std::string_view text) {
  // "standard" is not in the AtcTargetMode name table, so it must be caught before the strict
  // lookup.
  if (text == "standard") return AtcTargetMode::singles;
  return enumFromName<AtcTargetMode>(text);
}

DefaultGameConfigMode readDefaultGameConfigMode(std::optional<std::string_view> text) {
  // Tested first because dereferencing an empty optional is undefined.
  if (!text) return DefaultGameConfigMode::standard;
  return tryEnumFromName<DefaultGameConfigMode>(*text).value_or(DefaultGameConfigMode::standard);
}

}  // namespace qv
