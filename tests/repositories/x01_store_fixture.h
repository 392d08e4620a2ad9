#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/repositories/store_fixture.h"

namespace qv::testing {

// The shared store fixture, for the X01 game graph.
class X01StoreFixture : public StoreFixture {
 protected:
  X01StoreFixture() : StoreFixture("x01store") {}

  // Rows per entity class of the X01 game graph, by class name (compiled once, in
  // x01_store_fixture.cpp: the walk over the graph's classes is heavy to compile).
  std::map<std::string, std::size_t> graphCounts();
};

}  // namespace qv::testing
