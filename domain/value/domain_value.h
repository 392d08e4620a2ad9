#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "domain/value/color.h"
#include "domain/value/date_time.h"
#include "domain/value/dynamic.h"
#include "domain/value/nullable.h"
#include "domain/value/ordered_map.h"
#include "domain/value/uid.h"

namespace qv {

// The shared base of every immutable domain value class `Derived`, whose fields live in one
// `DataT` record that copies share (copying a value copies a pointer). Fields are read through
// `->`: `score->remainingScoreNum`. The class's field table (its `schema()`, defined next to the
// class) drives the map and JSON forms, equality, hash and the text form.
//
// Decoding throws MappingError with the path of the failing field. Values are immutable and may be
// shared between threads.
template <class Derived, class DataT>
class DomainValue {
 public:
  using Data = DataT;

  const Data* operator->() const { return data_.get(); }
  const Data& data() const { return *data_; }

  // The map form: snake_case keys in field order, null fields left out, dates as UTC ISO text.
  Dynamic toMap() const;
  std::string toJson() const;
  // For logs: "X01Score(id: 0, number: 60, ...)", every field shown.
  std::string toString() const;
  std::size_t hash() const;

  static Derived fromMap(const Dynamic& map);
  static Derived fromJson(std::string_view text);
  // As fromMap, but failures keep their field path open for an enclosing decoder.
  static Derived decodeNested(const Dynamic& map);

  // Registers the class's mapper and those of the values it holds, once.
  static void ensureInitialized();

  friend bool operator==(const Derived& a, const Derived& b) {
    return a.data_ == b.data_ || a.equalFields(b);
  }

 protected:
  explicit DomainValue(Data data) : data_(std::make_shared<const Data>(std::move(data))) {}

  // The field table to read this value with; a class with two tables (a team's dart) hides it.
  template <class F>
  static void visitSchema(const Data& data, F&& f);

 private:
  bool equalFields(const Derived& other) const;

  std::shared_ptr<const Data> data_;
};

// Anything with a map form, a decoder, a hash and a text form: domain values and the participant
// kinds of each game.
template <class T>
concept MappableValue = requires(const T& value, const Dynamic& map) {
  { T::decodeNested(map) } -> std::same_as<T>;
  { value.toMap() } -> std::same_as<Dynamic>;
  { value.hash() } -> std::same_as<std::size_t>;
  { value.toString() } -> std::same_as<std::string>;
};

}  // namespace qv

template <qv::MappableValue T>
struct std::hash<T> {
  std::size_t operator()(const T& value) const { return value.hash(); }
};
