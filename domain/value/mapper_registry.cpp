/*
 * Keeps the process-wide list that ties each type id to one C++ type. The constructor enters the
 * built-in names, and value classes and enums add theirs through add when first initialised. Every
 * access to the list after construction holds the mutex.
 */
#include "domain/value/mapper_registry.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "domain/value/date_time.h"
#include "domain/value/dynamic.h"

namespace qv {
namespace {
// Empty types that give names without a single C++ type of their own a distinct type_index.
struct NumberTag {};
struct ListTag {};
struct SetTag {};
struct MapTag {};
}  // namespace

MapperRegistry& MapperRegistry::instance() {
  // Created on first use, so it is ready whenever the first registration happens.
  static MapperRegistry registry;
  return registry;
}

MapperRegistry::MapperRegistry() {
  entries_ = {{"String", typeid(std::string)}, {"int", typeid(std::int64_t)}, {"double", typeid(double)},
              {"num", typeid(NumberTag)},      {"bool", typeid(bool)},        {"DateTime", typeid(DateTime)},
              {"List", typeid(ListTag)},       {"Set", typeid(SetTag)},       {"Map", typeid(MapTag)},
              {"dynamic", typeid(Dynamic)}};
}

bool MapperRegistry::contains(std::string_view typeId) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.typeId == typeId; });
}

bool MapperRegistry::containsType(std::type_index type) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
}

std::vector<std::string> MapperRegistry::typeIds() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& entry : entries_) out.push_back(entry.typeId);
  return out;
}

// Repeating the same pair does nothing; the same id with another type throws. The lock spans check
// and insertion, so two threads cannot both enter one id.
void MapperRegistry::add(std::string_view typeId, std::type_index type) {
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (entry.typeId == typeId) {
      if (entry.type == type) return;
      throw std::logic_error("MapperRegistry: type id registered twice: " + std::string(typeId));
    }
  }
  entries_.push_back({std::string(typeId), type});
}

}  // namespace qv
