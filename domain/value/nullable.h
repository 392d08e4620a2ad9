#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace qv {

template <class T>
class Nullable;

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<Nullable<T>> : std::true_type {};
struct ArgsAccess;
}  // namespace detail

// An argument with three states: left out (the default), an explicit null (`std::nullopt`), or a
// value. Constructors use it for fields that may hold null, copies for every field that may be set
// to null; "left out" keeps the default or the source's value, null does not.
template <class T>
class Nullable {
 public:
  Nullable() = default;
  Nullable(std::nullopt_t) : set_(true) {}
  Nullable(std::optional<T> value) : set_(true), value_(std::move(value)) {}
  template <class U = T>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Nullable> &&
             !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
             !detail::IsOptional<std::remove_cvref_t<U>>::value)
  Nullable(U&& value) : set_(true), value_(std::in_place, std::forward<U>(value)) {}

  bool isSet() const { return set_; }
  bool isNull() const { return set_ && !value_; }
  const std::optional<T>& value() const { return value_; }

  // Left out gives `fallback`; null and a value are kept as given.
  std::optional<T> orDefault(T fallback) && {
    if (!set_) return std::optional<T>(std::move(fallback));
    return std::move(value_);
  }

 private:
  bool set_ = false;
  std::optional<T> value_;
};

// A constructor argument that must be given: an argument record that leaves it out does not
// compile. Only the decoders may make an empty one, which they fill or reject before use.
template <class T>
class Required {
 public:
  template <class U = T>
    requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Required>)
  Required(U&& value) : value_(std::in_place, std::forward<U>(value)) {}

  const T& get() const& { return *value_; }
  T get() && { return std::move(*value_); }

 private:
  friend struct detail::ArgsAccess;
  Required() = default;
  std::optional<T> value_;
};

}  // namespace qv
