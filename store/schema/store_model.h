#pragma once

#include <vector>

#include "platform/objectstore/store_model.h"

namespace qv {

using StoreModel = objectstore::StoreModel;

// The model the store is opened with: the schema of the 165 stored entities with the three last ids,
// the store's own indexes and one binding per entity class. Builds a new model on every call (the schema
// records themselves are built once per process); called once per run by the store-opening step. Cannot fail.
StoreModel buildStoreModel();

// The indexes the store keeps beside the schema: games by user and date (the date-ordered pages),
// aggregated statistics rows by user and game uid (the lookup of every statistics save).
std::vector<objectstore::IndexDefinition> storeIndexes();

}  // namespace qv
