#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::objectstore {

// The identity of one schema element: an id counted from 1 within its kind and a uid that is fixed
// once given. Stored ids and uids name existing data on disk and must never change.
struct SchemaId {
  std::uint32_t id = 0;
  std::uint64_t uid = 0;
  friend bool operator==(const SchemaId&, const SchemaId&) = default;
};

// Property type codes as stored; the values are part of the stored model and must never change.
enum class PropertyType : std::uint16_t {
  boolean = 1,
  int64 = 6,
  float64 = 8,
  string = 9,
  date = 10,
  relation = 11,
  int64Vector = 27,
  stringVector = 30,
};

// Property flag bits as stored; the values must never change.
namespace PropertyFlags {
inline constexpr std::uint32_t id = 1;
inline constexpr std::uint32_t indexed = 8;
inline constexpr std::uint32_t indexPartialSkipZero = 512;
}  // namespace PropertyFlags

// One stored property. indexId and relationTarget are present exactly on relation properties.
struct PropertySchema {
  SchemaId id;
  std::string name;
  PropertyType type = PropertyType::int64;
  std::uint32_t flags = 0;
  std::optional<SchemaId> indexId;
  std::optional<std::string> relationTarget;
  friend bool operator==(const PropertySchema&, const PropertySchema&) = default;
};

// A standalone to-many relation owned by an entity; the store keeps its links apart from both tables.
struct RelationSchema {
  SchemaId id;
  std::string name;
  SchemaId targetId;
  friend bool operator==(const RelationSchema&, const RelationSchema&) = default;
};

// A to-many member filled from the other side: by a to-one property of sourceEntity (whose property is
// sourceField + "Id") or by a standalone relation of sourceEntity named sourceField.
struct BacklinkSchema {
  std::string name;
  std::string sourceEntity;
  std::string sourceField;
  friend bool operator==(const BacklinkSchema&, const BacklinkSchema&) = default;
};

// One stored entity type. properties are in ascending id; lastPropertyId is the highest id ever given
// (a retired id leaves a gap and keeps its empty table slot).
struct EntitySchema {
  SchemaId id;
  std::string name;
  SchemaId lastPropertyId;
  std::vector<PropertySchema> properties;
  std::vector<RelationSchema> relations;
  std::vector<BacklinkSchema> backlinks;
  friend bool operator==(const EntitySchema&, const EntitySchema&) = default;

  // The property with this id, or nullptr.
  const PropertySchema* property(std::uint32_t propertyId) const {
    for (const auto& p : properties) {
      if (p.id.id == propertyId) return &p;
    }
    return nullptr;
  }
};

// The whole stored schema: entities[n - 1] is the entity with id n.
struct StoreSchema {
  std::vector<EntitySchema> entities;
  SchemaId lastEntityId;
  SchemaId lastIndexId;
  SchemaId lastRelationId;
  friend bool operator==(const StoreSchema&, const StoreSchema&) = default;
};

}  // namespace qv::objectstore
