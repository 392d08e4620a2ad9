/*
 * Walks the X01 graph's entity classes and tallies the rows stored for each.
 */
#include "tests/repositories/x01_store_fixture.h"

#include "repositories/x01/x01_entity_family.h"

namespace qv::testing {

std::map<std::string, std::size_t> X01StoreFixture::graphCounts() {
  std::map<std::string, std::size_t> counts;
  forEachX01GameGraphEntity([&](auto* type) {
    // Only the pointer's type matters here; its value is never read.
    auto& box = store->box<std::remove_pointer_t<decltype(type)>>();
    counts[box.binding().model.name] = box.count();
  });
  return counts;
}

}  // namespace qv::testing
