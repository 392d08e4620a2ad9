/*
 * Builds one table at a time on the FlatBuffers library, with fields addressed by slot number. The
 * state is slotCount_: -1 while no table is open, otherwise the bound that the add calls check.
 * Strings and vectors come first, then startTable, the adds, endTable and finish, after which
 * bytes can be read; clear readies the builder for the next object.
 */
#include "platform/objectstore/flat_buffer_builder.h"

#include <algorithm>

#include "platform/objectstore/errors.h"

namespace qv::objectstore {

// 1024 is only the starting buffer size in bytes; the library grows it as needed.
FlatBufferBuilder::FlatBufferBuilder() : flatbuffers::FlatBufferBuilder(1024) { ForceDefaults(true); }

// A vtable opens with two 2-byte sizes, so slot 0 gives 4 and slot 3 gives 10.
flatbuffers::voffset_t FlatBufferBuilder::slotOffset(int slot) {
  return flatbuffers::FieldIndexToOffset(static_cast<flatbuffers::voffset_t>(slot));
}

void FlatBufferBuilder::checkSlot(int slot) const {
  if (slotCount_ < 0) throw StateError("FlatBufferBuilder: no table is open");
  if (slot < 0 || slot >= slotCount_) {
    throw ArgumentError("slot", "FlatBufferBuilder: slot " + std::to_string(slot) + " outside the table's " +
                                    std::to_string(slotCount_) + " slots");
  }
}

FbOffset FlatBufferBuilder::createString(std::string_view utf8) {
  return {CreateString(utf8.data(), utf8.size()).o};
}

FbOffset FlatBufferBuilder::createInt64Vector(std::span<const std::int64_t> values) {
  return {CreateVector(values.data(), values.size()).o};
}

FbOffset FlatBufferBuilder::createOffsetVector(std::span<const FbOffset> offsets) {
  StartVector(offsets.size(), sizeof(flatbuffers::uoffset_t));
  // The buffer grows downwards, so pushing the last offset first leaves the vector in the caller's
  // order.
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
    PushElement(flatbuffers::Offset<void>(it->value));
  return {EndVector(offsets.size())};
}

FbOffset FlatBufferBuilder::createStringVector(std::span<const std::string> texts) {
  std::vector<FbOffset> offsets;
  offsets.reserve(texts.size());
  for (const auto& t : texts) offsets.push_back(createString(t));
  return createOffsetVector(offsets);
}

void FlatBufferBuilder::startTable(int slotCount) {
  // At least one slot keeps slotCount_ - 1 valid in endTable. A refused count leaves the builder's
  // state unchanged.
  if (slotCount < 1 || slotCount > 4000) {
    throw ArgumentError("slotCount", "FlatBufferBuilder: bad slot count " + std::to_string(slotCount));
  }
  slotCount_ = slotCount;
  tableStart_ = StartTable();
}

void FlatBufferBuilder::addInt64(int slot, std::int64_t value) {
  checkSlot(slot);
  AddElement<std::int64_t>(slotOffset(slot), value);
}

void FlatBufferBuilder::addFloat64(int slot, double value) {
  checkSlot(slot);
  AddElement<double>(slotOffset(slot), value);
}

void FlatBufferBuilder::addBool(int slot, bool value) {
  checkSlot(slot);
  AddElement<std::uint8_t>(slotOffset(slot), value ? 1 : 0);
}

void FlatBufferBuilder::addOffset(int slot, FbOffset offset) {
  checkSlot(slot);
  // The library skips a null offset silently, which would leave the slot empty without notice.
  if (offset.value == 0) throw ArgumentError("offset", "FlatBufferBuilder: null offset");
  AddOffset(slotOffset(slot), flatbuffers::Offset<void>(offset.value));
}

FbOffset FlatBufferBuilder::endTable() {
  if (slotCount_ < 0) throw StateError("FlatBufferBuilder: no table is open");
  // The library sizes the vtable after the highest field added; raising the mark to the last slot
  // makes it hold exactly slotCount entries, empty ones included.
  max_voffset_ = std::max(max_voffset_, slotOffset(slotCount_ - 1));
  // For 5 slots the mark is at least 12, giving a 14-byte vtable: 4 bytes of sizes and 5 entries
  // of 2.
  slotCount_ = -1;
  return {EndTable(tableStart_)};
}

void FlatBufferBuilder::finish(FbOffset table) { Finish(flatbuffers::Offset<void>(table.value)); }

std::span<const std::uint8_t> FlatBufferBuilder::bytes() const { return {GetBufferPointer(), GetSize()}; }

std::span<std::uint8_t> FlatBufferBuilder::mutableBytes() { return {GetBufferPointer(), GetSize()}; }

void FlatBufferBuilder::clear() {
  Clear();
  // Also abandons a table left open when a writer threw midway.
  slotCount_ = -1;
}

}  // namespace qv::objectstore
