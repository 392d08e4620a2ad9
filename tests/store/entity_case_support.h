/*
 * Gives entity tests reproducible sample values, drivers that serialise or store them, and text
 * forms for reporting differences. The sample functions compute each value from a seed and a
 * property number alone, so equal arguments give equal results. The drivers take an entity's
 * sample and diff functions as template arguments: one writes a sample straight to bytes, the
 * other puts it in a store and reads it back. The show overloads build on each other, so optionals
 * and lists reuse the text of their elements.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "domain/value/color.h"
#include "domain/value/date_time.h"
#include "platform/objectstore/flat_buffer_builder.h"
#include "platform/objectstore/store.h"
#include "store/schema/store_model.h"

// Sample values and drivers of the generated entity cases. A value depends only on the seed and the
// property id, so that entities of one table layout store equal bytes for equal seeds.
namespace qv::testing {

// Even property numbers give positive values and odd ones negative: seed 3 yields 3004 for
// property 4 and -3005 for property 5.
inline std::int64_t sampleInt(std::uint64_t seed, int property) {
  const auto v = static_cast<std::int64_t>(seed * 1000 + static_cast<std::uint64_t>(property));
  return property % 2 == 0 ? v : -v;
}

// Eighths are exact in binary, so equality checks need no tolerance; seed 2 with property 3 gives
// 2.375.
inline double sampleReal(std::uint64_t seed, int property) {
  return static_cast<double>(seed) + property / 8.0;
}

// Texts outside ASCII, so that decoding is exercised on every text member.
inline std::string sampleText(std::uint64_t seed, int property) {
  return "t\xC3\xBC-" + std::to_string(seed) + "-" + std::to_string(property) + "-\xE5\x90\x8D";
}

inline DateTime sampleDate(std::uint64_t seed, int property) {
  return DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000 +
                                              static_cast<std::int64_t>(seed) * 86'400'000 + property);
}

inline std::vector<std::int64_t> sampleInts(std::uint64_t seed, int property) {
  return {static_cast<std::int64_t>(seed), -property, 0, INT64_MAX};
}

inline std::vector<std::string> sampleTexts(std::uint64_t seed, int property) {
  return {"a" + std::to_string(seed), "", sampleText(seed, property)};
}

template <class T>
std::optional<T> orNull(bool nulls, T value) {
  if (nulls) return std::nullopt;
  return std::optional<T>(std::move(value));
}

inline bool isParticipantColor(Color color) {
  return std::find(kParticipantColors.begin(), kParticipantColors.end(), color) != kParticipantColors.end();
}

// A table that holds only the id and the uid, as a schema without the entity's other properties wrote it.
inline std::vector<std::uint8_t> idAndUidTable(std::int64_t id, const std::string& uid) {
  objectstore::FlatBufferBuilder fbb;
  // The string has to be finished before the table starts, because FlatBuffers does not allow
  // nesting one inside the other.
  const auto uidOffset = fbb.createString(uid);
  fbb.startTable(2);
  fbb.addInt64(0, id);
  fbb.addOffset(1, uidOffset);
  fbb.finish(fbb.endTable());
  const auto bytes = fbb.bytes();
  return {bytes.begin(), bytes.end()};
}

template <class T, T (*Sample)(std::uint64_t, bool)>
std::vector<std::uint8_t> writeSampleOf(const StoreModel& model, std::uint64_t seed) {
  const T object = Sample(seed, false);
  objectstore::FlatBufferBuilder fbb;
  model.binding<T>()->writeObject(object, fbb);
  const auto bytes = fbb.bytes();
  return {bytes.begin(), bytes.end()};
}

template <class T, T (*Sample)(std::uint64_t, bool), std::string (*Diff)(const T&, const T&)>
std::string roundTripOf(objectstore::Store& store, std::uint64_t seed, bool nulls) {
  return store.runInTransaction(objectstore::TxMode::write, [&] {
    // Not const, because put writes the assigned id into the object; the later diff therefore
    // compares ids as well.
    T object = Sample(seed, nulls);
    const std::int64_t id = store.box<T>().put(object);
    // Each return spells out std::string because the lambda's return type is deduced and must
    // agree with what Diff returns.
    if (id == 0 || object.id != id) return std::string("id not assigned");
    const auto read = store.box<T>().get(id);
    if (!read) return std::string("not found");
    return Diff(object, *read);
  });
}

}  // namespace qv::testing

namespace qv::testing {

inline std::string show(std::int64_t v) { return std::to_string(v); }
inline std::string show(bool v) { return v ? "true" : "false"; }
inline std::string show(double v) {
  char buffer[40];
  // Seventeen significant digits tell any two different doubles apart.
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}
inline std::string show(const std::string& v) { return "\"" + v + "\""; }
inline std::string show(const DateTime& v) { return v.toIso8601() + (v.isUtc() ? "" : "L"); }
inline std::string show(Color v) { return std::to_string(v.argb); }
template <class T>
std::string show(const std::vector<T>& values) {
  std::string s = "[";
  for (const auto& v : values) s += show(v) + ",";
  return s + "]";
}
template <class T>
std::string show(const std::optional<T>& v) {
  // The bare word null stays distinct from a stored text "null", which is shown in quotes.
  return v ? show(*v) : std::string("null");
}

}  // namespace qv::testing
