#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "repositories/x01/x01_entity_family.h"
#include "tests/repositories/store_fixture.h"

namespace qv::testing {

// The shared store fixture, for the X01 game graph.
class X01StoreFixture : public StoreFixture {
 protected:
  X01StoreFixture() : StoreFixture("x01store") {}

  // Rows per entity class of the X01 game graph, by class name.
  std::map<std::string, std::size_t> graphCounts() {
    std::map<std::string, std::size_t> counts;
    forEachX01GameGraphEntity([&](auto* type) {
      auto& box = store->box<std::remove_pointer_t<decltype(type)>>();
      counts[box.binding().model.name] = box.count();
    });
    return counts;
  }
};

}  // namespace qv::testing
