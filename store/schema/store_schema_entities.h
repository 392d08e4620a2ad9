#pragma once

#include <vector>

#include "platform/objectstore/store_schema.h"

namespace qv {

// The 165 stored entity records in entity-id order (entity n at position n - 1). Built on first use,
// safely from any thread, and kept unchanged for the rest of the process.
const std::vector<objectstore::EntitySchema>& storeSchemaEntities();

// The last ids of the stored schema. Existing stores are identified by them: they must never change.
objectstore::SchemaId lastEntityId();
objectstore::SchemaId lastIndexId();
objectstore::SchemaId lastRelationId();

}  // namespace qv
