#pragma once

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

namespace qv {

// The marker of a constructor or copy argument that was left out. Argument records default every
// member to it, so `{}` given explicitly means an empty value (an empty list), never "left out".
struct Unset {};
inline constexpr Unset unset{};

template <class T>
class Nullable;

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

struct NoElements {};
template <class T, class = void>
struct ElementOf {
  using type = NoElements;
};
template <class T>
struct ElementOf<T, std::void_t<typename T::value_type>> {
  using type = typename T::value_type;
};
// Whether a braced list of elements makes a T (lists, maps, texts).
template <class T>
concept ListInitializable = std::is_constructible_v<T, std::initializer_list<typename ElementOf<T>::type>>;

template <class U, class Self, class T>
concept ValueFor =
    std::is_convertible_v<U&&, T> && !std::is_same_v<std::remove_cvref_t<U>, Self> &&
    !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> &&
    !std::is_same_v<std::remove_cvref_t<U>, Unset> && !IsOptional<std::remove_cvref_t<U>>::value;

struct ArgsAccess;
}  // namespace detail

// An argument that may be left out: unset (the default in every argument record), or a value.
// `std::nullopt` also leaves it out. Only implicit conversions are taken, so `.history = {60}` is
// a one-item list and never sixty zeros.
template <class T>
class Arg : public std::optional<T> {
 public:
  constexpr Arg(Unset) {}
  Arg(std::nullopt_t) {}
  Arg(std::optional<T> value) : std::optional<T>(std::move(value)) {}
  template <class U = T>
  requires detail::ValueFor<U, Arg, T> Arg(U&& value)
      : std::optional<T>(std::in_place, std::forward<U>(value)) {}
  Arg(std::initializer_list<typename detail::ElementOf<T>::type> list) requires detail::ListInitializable<T>
      : std::optional<T>(std::in_place, list) {}
};

// An argument with three states: left out (unset, the default), an explicit null
// (`std::nullopt`), or a value. Constructors use it for fields that may hold null, copies for every
// field that may be set to null; "left out" keeps the default or the source's value, null does not.
template <class T>
class Nullable {
 public:
  constexpr Nullable(Unset) {}
  Nullable(std::nullopt_t) : set_(true) {}
  Nullable(std::optional<T> value) : set_(true), value_(std::move(value)) {}
  template <class U = T>
  requires detail::ValueFor<U, Nullable, T> Nullable(U&& value)
      : set_(true), value_(std::in_place, std::forward<U>(value)) {}
  Nullable(
      std::initializer_list<typename detail::ElementOf<T>::type> list) requires detail::ListInitializable<T>
      : set_(true), value_(std::in_place, list) {}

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
  requires detail::ValueFor<U, Required, T> Required(U&& value)
      : value_(std::in_place, std::forward<U>(value)) {}
  Required(
      std::initializer_list<typename detail::ElementOf<T>::type> list) requires detail::ListInitializable<T>
      : value_(std::in_place, list) {}

  const T& get() const& { return *value_; }
  T get() && { return std::move(*value_); }

 private:
  friend struct detail::ArgsAccess;
  Required() = default;
  std::optional<T> value_;
};

}  // namespace qv
