#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace qv {

// The process-wide list of mappers by type id: the built-in ones (texts, numbers, booleans,
// date-times, lists, sets, maps, untyped values) and every class and enum mapper that
// ensureInitialized() added, in the order added. Thread-safe; it only ever grows.
class MapperRegistry {
 public:
  static MapperRegistry& instance();

  bool contains(std::string_view typeId) const;
  bool containsType(std::type_index type) const;
  std::vector<std::string> typeIds() const;

  // Adds a mapper once; a second mapper for the same type id is refused with std::logic_error.
  void add(std::string_view typeId, std::type_index type);

 private:
  MapperRegistry();

  struct Entry {
    std::string typeId;
    std::type_index type;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace qv
