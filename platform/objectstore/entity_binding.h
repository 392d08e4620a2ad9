#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/objectstore/flat_buffer_builder.h"
#include "platform/objectstore/link_base.h"
#include "platform/objectstore/relation_info.h"
#include "platform/objectstore/store_schema.h"

namespace qv::objectstore {

class Store;

// How the store writes, reads and relates objects of one entity class T. Generated once per entity;
// every member is a plain function without state, called on whichever thread runs the transaction.
// - writeObject: writes the object into the empty builder as one finished table (slot = property id
//   - 1, startTable(lastPropertyId + 1)) and returns the object's id as it was (0 = never stored).
// - readObject: builds a new object from one stored table (use TableReader) and attaches its links
//   to the store (ToOneLink::attach after setting the target id; ToManyLink attach with its RelationInfo).
// - getId / setId: read and assign the object's id, nothing else.
// - toOneLinks: the object's to-one links in ascending property id (may be null: none).
// - toManyLinks: the object's to-many members under keys built from its current id (may be null).
template <class T>
struct EntityBinding {
  EntitySchema model;
  std::int64_t (*writeObject)(const T& object, FlatBufferBuilder& builder) = nullptr;
  T (*readObject)(Store& store, std::span<const std::uint8_t> bytes) = nullptr;
  std::int64_t (*getId)(const T& object) = nullptr;
  void (*setId)(T& object, std::int64_t id) = nullptr;
  std::vector<ToOneLinkBase*> (*toOneLinks)(T& object) = nullptr;
  ToManyLinkMap (*toManyLinks)(T& object) = nullptr;
};

}  // namespace qv::objectstore
