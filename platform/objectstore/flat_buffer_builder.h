#pragma once

#include <flatbuffers/flatbuffers.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::objectstore {

// Offset of a string or vector created in a FlatBufferBuilder, to be added to a table slot.
struct FbOffset {
  flatbuffers::uoffset_t value = 0;
};

// The builder an entity writer fills with one table. Unlike the plain FlatBuffers builder it always
// writes every field it is given (zeros, false and empty texts included) and gives each table a vtable
// of exactly the slot count passed to startTable, so trailing empty slots keep their entries.
// Slots are 0-based (slot = property id - 1). Strings and vectors must be created before startTable.
// Not thread-safe; the store hands one to a writer, empty, and reuses it afterwards.
class FlatBufferBuilder : private flatbuffers::FlatBufferBuilder {
 public:
  FlatBufferBuilder();

  FbOffset createString(std::string_view utf8);
  FbOffset createInt64Vector(std::span<const std::int64_t> values);
  FbOffset createOffsetVector(std::span<const FbOffset> offsets);
  // Each text as a string, in order, then the vector of their offsets.
  FbOffset createStringVector(std::span<const std::string> texts);

  void startTable(int slotCount);
  void addInt64(int slot, std::int64_t value);
  void addFloat64(int slot, double value);
  void addBool(int slot, bool value);
  void addOffset(int slot, FbOffset offset);
  FbOffset endTable();
  void finish(FbOffset table);

  // The finished buffer; valid until the next change of the builder.
  std::span<const std::uint8_t> bytes() const;
  // The finished buffer, writable, for the store to set the id slot of a new object.
  std::span<std::uint8_t> mutableBytes();
  void clear();

 private:
  static flatbuffers::voffset_t slotOffset(int slot);
  void checkSlot(int slot) const;

  int slotCount_ = -1;
  flatbuffers::uoffset_t tableStart_ = 0;
};

}  // namespace qv::objectstore
