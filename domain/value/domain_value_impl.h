/*
 * Derives a value's map form, decoding, equality, hash and text form from one table of its fields.
 * Writing walks the table in order, reads each member of the data record and hands it to the Codec
 * for that member's type. Reading goes through a separate Args record: decodeArgs fills it by key,
 * and the class's constructor turns it into a value, deciding what an argument left empty becomes.
 * Nested values recurse through decodeNested, whose DecodeFailure gathers field keys on the way up
 * until the outermost fromMap turns it into a MappingError.
 */
#pragma once

// The generic machinery behind DomainValue: the per-type codecs, the field tables and the
// algorithms over them. Included only by the sources that define value classes; each such source
// explicitly instantiates DomainValue for its class, and the class's header declares that
// instantiation extern so no other source builds it again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "domain/value/domain_value.h"
#include "domain/value/enum_info.h"
#include "domain/value/mapper_registry.h"
#include "domain/value/mapping_error.h"

namespace qv {
namespace detail {

// Both decodeArgs and argsOf create their empty argument record here, so an Args type that keeps
// its default constructor private need befriend only this struct.
struct ArgsAccess {
  template <class Args>
  static Args make() {
    return Args{};
  }
};

// A decoding failure on its way out: the field keys are collected while it unwinds.
class DecodeFailure : public std::exception {
 public:
  explicit DecodeFailure(std::string cause) : cause_(std::move(cause)) {}
  const char* what() const noexcept override { return cause_.c_str(); }
  // Called from the innermost field outwards, so each key goes in front of those already held:
  // win_type first, then settings, gives settings, win_type.
  void prependKey(std::string_view key) { path_.insert(path_.begin(), std::string(key)); }
  const std::string& cause() const { return cause_; }
  // "Failed to decode (X01Game).settings.win_type: <cause>"
  MappingError toError(std::string_view typeId) const;

 private:
  std::vector<std::string> path_;
  std::string cause_;
};

[[noreturn]] void failExpected(std::string_view expected, const Dynamic& found);
std::string snakeCase(std::string_view name);
std::string doubleText(double value);

// The result depends on the order of the calls, which suits lists and field tables; the OrderedMap
// codec has to add its entries up instead.
inline void hashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
// One fixed hash for every empty optional, so two nulls hash alike and a null field still takes
// its place in the combined hash.
inline constexpr std::size_t kNullHash = 0x2545F4914F6CDD1DULL;

// Tells decodeArgs at compile time whether a missing key is an error or is left to the
// constructor.
template <class T>
struct IsRequired : std::false_type {};
template <class T>
struct IsRequired<Required<T>> : std::true_type {};

// Strips one level of optional: std::optional<double> gives double, and double stays double. A
// member type that differs from its ValueOf is therefore a nullable field, which is how
// encodeFields recognises one.
template <class M>
struct ValueOfT {
  using type = M;
};
template <class T>
struct ValueOfT<std::optional<T>> {
  using type = T;
};
template <class M>
using ValueOf = typename ValueOfT<M>::type;

// ---- Codecs: one per field type, giving its map form, decoding, text form and hash.

template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<std::int64_t> {
  static Dynamic encode(std::int64_t v) { return Dynamic(v); }
  static std::int64_t decode(const Dynamic& d);
  static void text(std::string& out, std::int64_t v) { out += std::to_string(v); }
  static std::size_t hash(std::int64_t v) { return std::hash<std::int64_t>{}(v); }
};

template <>
struct Codec<double> {
  static Dynamic encode(double v) { return Dynamic(v); }
  static double decode(const Dynamic& d);
  static void text(std::string& out, double v) { out += doubleText(v); }
  static std::size_t hash(double v) { return std::hash<double>{}(v); }
};

template <>
struct Codec<bool> {
  static Dynamic encode(bool v) { return Dynamic(v); }
  static bool decode(const Dynamic& d);
  static void text(std::string& out, bool v) { out += v ? "true" : "false"; }
  static std::size_t hash(bool v) { return v ? 1231 : 1237; }
};

template <>
struct Codec<std::string> {
  static Dynamic encode(const std::string& v) { return Dynamic(v); }
  static std::string decode(const Dynamic& d);
  static void text(std::string& out, const std::string& v) { out += v; }
  static std::size_t hash(const std::string& v) { return std::hash<std::string>{}(v); }
};

template <>
struct Codec<DateTime> {
  // The map form is always UTC, while the text form below keeps the value's own form.
  static Dynamic encode(const DateTime& v) { return Dynamic(v.toUtc().toIso8601()); }
  static DateTime decode(const Dynamic& d);
  static void text(std::string& out, const DateTime& v) { out += v.toIso8601(); }
  static std::size_t hash(const DateTime& v) {
    // The UTC flag is mixed in with the instant, so a local and a UTC time for the same instant
    // hash apart. Equality must keep them apart too, or equal values would have different hashes.
    std::size_t seed = std::hash<std::int64_t>{}(v.microsecondsSinceEpoch());
    hashCombine(seed, v.isUtc() ? 1 : 0);
    return seed;
  }
};

// Colours have no map form of their own in the stored data; they travel as their ARGB integer.
template <>
struct Codec<Color> {
  static Dynamic encode(Color v) { return Dynamic(static_cast<std::int64_t>(v.argb)); }
  static Color decode(const Dynamic& d);
  static void text(std::string& out, Color v);
  static std::size_t hash(Color v) { return std::hash<std::uint32_t>{}(v.argb); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Dynamic encode(E v) { return Dynamic(enumName(v)); }
  // Only text can yield a value, and only on an exact match. For other kinds the string codec
  // merely supplies the name shown in the message, or throws its own failure first.
  static E decode(const Dynamic& d) {
    std::string name;
    if (d.kind() == Dynamic::Kind::text) {
      if (const auto value = tryEnumFromName<E>(d.asText())) return *value;
      name = d.asText();
    } else {
      name = Codec<std::string>::decode(d);
    }
    throw DecodeFailure(noEnumValueMessage(name));
  }
  static void text(std::string& out, E v) { out += enumText(v); }
  static std::size_t hash(E v) { return std::hash<std::int64_t>{}(enumIndex(v)); }
};

// encodeFields and decodeArgs strip a field's own optional beforehand, so encode and decode here
// serve optionals held inside lists and maps. The text form and the hash do receive a nullable
// field's optional as it is.
template <class T>
struct Codec<std::optional<T>> {
  static Dynamic encode(const std::optional<T>& v) { return v ? Codec<T>::encode(*v) : Dynamic(); }
  static std::optional<T> decode(const Dynamic& d) {
    if (d.isNull()) return std::nullopt;
    return Codec<T>::decode(d);
  }
  static void text(std::string& out, const std::optional<T>& v) {
    if (v) {
      Codec<T>::text(out, *v);
    } else {
      out += "null";
    }
  }
  static std::size_t hash(const std::optional<T>& v) { return v ? Codec<T>::hash(*v) : kNullHash; }
};

template <class T>
struct Codec<std::vector<T>> {
  static Dynamic encode(const std::vector<T>& v) {
    Dynamic::List list;
    list.reserve(v.size());
    for (const auto& item : v) list.push_back(Codec<T>::encode(item));
    return Dynamic(std::move(list));
  }
  static std::vector<T> decode(const Dynamic& d) {
    if (!d.isList()) failExpected("List<dynamic>", d);
    std::vector<T> out;
    out.reserve(d.asList().size());
    // A failing item adds no index to the path; the error names the field that holds the list.
    for (const auto& item : d.asList()) out.push_back(Codec<T>::decode(item));
    return out;
  }
  static void text(std::string& out, const std::vector<T>& v) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += ", ";
      Codec<T>::text(out, v[i]);
    }
    out += ']';
  }
  static std::size_t hash(const std::vector<T>& v) {
    // Starting from the length and combining item by item makes the order count: [1, 2] and [2, 1]
    // are mixed differently, as list equality requires nothing less than the same order.
    std::size_t seed = v.size();
    for (const auto& item : v) hashCombine(seed, Codec<T>::hash(item));
    return seed;
  }
};

template <class K, class V>
struct Codec<OrderedMap<K, V>> {
  static Dynamic encode(const OrderedMap<K, V>& v) {
    Dynamic::Map map;
    map.reserve(v.size());
    for (const auto& [key, value] : v) map.push_back({Codec<K>::encode(key), Codec<V>::encode(value)});
    return Dynamic(std::move(map));
  }
  static OrderedMap<K, V> decode(const Dynamic& d) {
    if (!d.isMap()) failExpected("Map<dynamic, dynamic>", d);
    OrderedMap<K, V> out;
    // Keys pass through their own codec as well. An integer key that has been through JSON arrives
    // as text such as "20", and it is that codec which has to read it.
    for (const auto& entry : d.asMap()) out.set(Codec<K>::decode(entry.key), Codec<V>::decode(entry.value));
    return out;
  }
  static void text(std::string& out, const OrderedMap<K, V>& v) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : v) {
      if (!first) out += ", ";
      first = false;
      Codec<K>::text(out, key);
      out += ": ";
      Codec<V>::text(out, value);
    }
    out += '}';
  }
  // Independent of the order, as equality is.
  static std::size_t hash(const OrderedMap<K, V>& v) {
    std::size_t sum = v.size();
    for (const auto& [key, value] : v) {
      // Key and value are combined within the entry first, so that {a: 1, b: 2} and {a: 2, b: 1}
      // do not add up from the same parts.
      std::size_t entry = Codec<K>::hash(key);
      hashCombine(entry, Codec<V>::hash(value));
      // Unsigned addition gives the same total in any order and may wrap around harmlessly.
      sum += entry;
    }
    return sum;
  }
};

template <MappableValue T>
struct Codec<T> {
  static Dynamic encode(const T& v) { return v.toMap(); }
  // Uses decodeNested and not fromMap: fromMap would end in a finished MappingError, and the
  // enclosing decodeArgs could no longer put its key in front of the path.
  static T decode(const Dynamic& d) { return T::decodeNested(d); }
  static void text(std::string& out, const T& v) { out += v.toString(); }
  static std::size_t hash(const T& v) { return v.hash(); }
};

// ---- Field tables.

template <class Data, class M, class Args, class A>
struct Field {
  using Member = M;
  using Arg = A;
  using Value = ValueOf<M>;

  // A view, not a copy: the text must outlive the table, as a string literal does. It is the label
  // in the text form, while the map form uses key.
  std::string_view name;
  std::string key;
  // Encoding, equality, hash and text read the data record through member; decoding and copying
  // write the constructor argument through arg. The two types may differ, for example a plain
  // member with an optional argument.
  M Data::*member;
  A Args::*arg;
  // Taken when decoding finds the key absent or null; without it the constructor's default applies.
  std::optional<Value> tableDefault;

  // Callable only on a temporary, so it chains directly onto field(...) inside a table and moves
  // the field along.
  Field withTableDefault(Value value) && {
    tableDefault = std::move(value);
    return std::move(*this);
  }
};

template <class Data, class M, class Args, class A>
Field<Data, M, Args, A> field(std::string_view name, M Data::*member, A Args::*arg) {
  return {name, snakeCase(name), member, arg, std::nullopt};
}

// Instantiated with the enums and value classes a table depends on, it has the plain function type
// that Schema::ensureDependencies stores.
template <class... T>
void ensureAll() {
  (
      [] {
        if constexpr (std::is_enum_v<T>) {
          ensureEnumMapper<T>();
        } else {
          T::ensureInitialized();
        }
      }(),
      ...);
}

template <class Data, class Args, class... F>
struct Schema {
  std::string_view typeId;
  void (*ensureDependencies)();
  std::tuple<F...> fields;

  // Visits the fields strictly in table order, which fixes the key order of the map form and the
  // order of hashing. A return inside fn ends the work on that one field only; the walk itself
  // cannot be stopped.
  template <class Fn>
  void forEach(Fn&& fn) const {
    std::apply([&](const auto&... f) { (fn(f), ...); }, fields);
  }
};

template <class Data, class Args, class... F>
Schema<Data, Args, F...> schema(std::string_view typeId, void (*ensureDependencies)(), F... fields) {
  return {typeId, ensureDependencies, std::tuple<F...>(std::move(fields)...)};
}

template <class S, class Data>
Dynamic encodeFields(const S& s, const Data& data) {
  Dynamic::Map map;
  map.reserve(std::tuple_size_v<decltype(s.fields)>);
  s.forEach([&](const auto& f) {
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    const M& value = data.*(f.member);
    if constexpr (!std::is_same_v<M, ValueOf<M>>) {
      // Leaves the lambda, not encodeFields: this key is omitted and the next field follows.
      if (!value) return;
      map.push_back({Dynamic(f.key), Codec<ValueOf<M>>::encode(*value)});
    } else {
      map.push_back({Dynamic(f.key), Codec<M>::encode(value)});
    }
  });
  return Dynamic(std::move(map));
}

template <class Args, class S>
Args decodeArgs(const S& s, const Dynamic& map) {
  if (!map.isMap()) failExpected("Map<String, dynamic>", map);
  Args args = ArgsAccess::make<Args>();
  // The table drives the loop, so keys in the map that no field claims are ignored.
  s.forEach([&](const auto& f) {
    using FieldT = std::remove_cvref_t<decltype(f)>;
    using V = typename FieldT::Value;
    const Dynamic* found = map.find(f.key);
    if (found != nullptr && !found->isNull()) {
      try {
        args.*(f.arg) = Codec<V>::decode(*found);
      } catch (DecodeFailure& failure) {
        // The same exception object is extended and rethrown, so outer levels go on adding to it.
        // Other exception types pass through without a path and are dealt with in wrapDecode.
        failure.prependKey(f.key);
        throw;
      }
      return;
    }
    // An explicit null counts as absent. Because encodeFields omits nulls, a null field that has a
    // table default reads back as that default.
    if (f.tableDefault) {
      args.*(f.arg) = *f.tableDefault;
      return;
    }
    if constexpr (IsRequired<typename FieldT::Arg>::value) {
      // Thrown outside the try block, so the missing key appears in the message and not in the
      // path; enclosing fields still add theirs. With neither a default nor Required, the argument
      // simply stays as Args created it.
      throw DecodeFailure("Parameter " + f.key + " is missing.");
    }
  });
  return args;
}

// The overloads cover the pairings of argument and member type a table may use; a new pairing
// needs its own overload here, or argsOf will not compile for that class.
template <class T>
void assignArg(std::optional<T>& arg, const T& value) {
  arg = value;
}
// An empty member leaves the argument empty, which the constructor cannot tell from one that was
// never given.
template <class T>
void assignArg(std::optional<T>& arg, const std::optional<T>& value) {
  arg = value;
}
// Wrapping the optional lets a null member reach the constructor as a given null, apart from an
// argument left out.
template <class T>
void assignArg(Nullable<T>& arg, const std::optional<T>& value) {
  arg = Nullable<T>(value);
}
template <class T>
void assignArg(Required<T>& arg, const T& value) {
  arg = value;
}

// Every field of `data` as an explicit constructor argument: the start of a copy.
template <class Args, class S, class Data>
Args argsOf(const S& s, const Data& data) {
  Args args = ArgsAccess::make<Args>();
  s.forEach([&](const auto& f) { assignArg(args.*(f.arg), data.*(f.member)); });
  return args;
}

// Copy overlays. A non-nullable field given as null keeps the source's value; a nullable one given
// as null passes null on to the constructor, which keeps it or puts its replacement in.
template <class T>
void take(std::optional<T>& arg, const std::optional<T>& given) {
  if (given) arg = given;
}
// Being set and being null are separate: an unset argument keeps the source's value, while one set
// to null empties arg.
template <class T>
void take(std::optional<T>& arg, const Nullable<T>& given) {
  if (given.isSet()) arg = given.value();
}
template <class T>
void take(Nullable<T>& arg, const Nullable<T>& given) {
  if (given.isSet()) arg = given;
}
template <class T>
void take(Required<T>& arg, const std::optional<T>& given) {
  if (given) arg = *given;
}

template <class S, class Data>
bool equalFields(const S& s, const Data& a, const Data& b) {
  bool equal = true;
  s.forEach([&](const auto& f) {
    // Once a difference is found, the flag spares the remaining fields their comparison, as
    // forEach has no early exit. Each member type's == must agree with its codec's hash.
    if (equal && !(a.*(f.member) == b.*(f.member))) equal = false;
  });
  return equal;
}

template <class S, class Data>
std::size_t hashFields(const S& s, const Data& data) {
  // Seeding with the type id separates values that have the same fields but different tables, in
  // line with the id check in DomainValue::equalFields.
  std::size_t seed = std::hash<std::string_view>{}(s.typeId);
  s.forEach([&](const auto& f) {
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    hashCombine(seed, Codec<M>::hash(data.*(f.member)));
  });
  return seed;
}

template <class S, class Data>
std::string textFields(const S& s, const Data& data) {
  std::string out(s.typeId);
  out += '(';
  bool first = true;
  s.forEach([&](const auto& f) {
    using M = typename std::remove_cvref_t<decltype(f)>::Member;
    if (!first) out += ", ";
    first = false;
    out += f.name;
    out += ": ";
    Codec<M>::text(out, data.*(f.member));
  });
  out += ')';
  return out;
}

template <class D, class S>
D decodeWith(const S& s, const Dynamic& map) {
  return D(decodeArgs<typename D::Args>(s, map));
}

template <class D>
D wrapDecode(std::string_view typeId, const auto& decode) {
  // The order of the handlers matters: DecodeFailure is itself a std::exception and would lose its
  // path in the last one. A finished MappingError passes unchanged so that it is not wrapped
  // twice; anything else, such as an exception from a constructor, gets the type id but no field
  // path.
  try {
    return decode();
  } catch (const DecodeFailure& failure) {
    throw failure.toError(typeId);
  } catch (const MappingError&) {
    throw;
  } catch (const std::exception& error) {
    throw MappingError("Failed to decode (" + std::string(typeId) + "): " + error.what(), error.what());
  }
}

Dynamic parseJsonFor(std::string_view typeId, std::string_view text);

// The given argument, or the default made only when needed (a fresh uid, colour or nested value).
template <class T, class F>
T valueOr(std::optional<T>&& given, F&& makeDefault) {
  if (given) return std::move(*given);
  return makeDefault();
}

// The first key of a participants argument, or the empty text.
template <class P>
std::string firstKeyOr(const std::optional<OrderedMap<std::string, P>>& participants) {
  if (!participants || participants->empty()) return std::string();
  return participants->front().first;
}

}  // namespace detail

// The default ignores the data and passes on the one table. Callers go through D::visitSchema, so
// a class that hides this with its own version can pick a table by looking at the data.
template <class D, class Data>
template <class F>
void DomainValue<D, Data>::visitSchema(const Data&, F&& f) {
  f(D::schema());
}

template <class D, class Data>
Dynamic DomainValue<D, Data>::toMap() const {
  ensureInitialized();
  Dynamic out;
  D::visitSchema(data(), [&](const auto& s) { out = detail::encodeFields(s, data()); });
  return out;
}

template <class D, class Data>
std::string DomainValue<D, Data>::toJson() const {
  return toMap().toJson();
}

template <class D, class Data>
std::string DomainValue<D, Data>::toString() const {
  std::string out;
  D::visitSchema(data(), [&](const auto& s) { out = detail::textFields(s, data()); });
  return out;
}

template <class D, class Data>
std::size_t DomainValue<D, Data>::hash() const {
  std::size_t out = 0;
  D::visitSchema(data(), [&](const auto& s) { out = detail::hashFields(s, data()); });
  return out;
}

// Each side chooses its own table. Tables of different types make the values unequal at compile
// time, and since two tables with the same field types share one C++ type, the ids are compared as
// well.
template <class D, class Data>
bool DomainValue<D, Data>::equalFields(const D& other) const {
  bool equal = false;
  D::visitSchema(data(), [&](const auto& mine) {
    D::visitSchema(other.data(), [&](const auto& theirs) {
      if constexpr (std::is_same_v<decltype(mine), decltype(theirs)>) {
        equal = mine.typeId == theirs.typeId && detail::equalFields(mine, data(), other.data());
      }
    });
  });
  return equal;
}

// There is no data yet to choose a table by, so this reads with schema(). Failures leave as
// DecodeFailure, still open for the keys of an enclosing field.
template <class D, class Data>
D DomainValue<D, Data>::decodeNested(const Dynamic& map) {
  return detail::decodeWith<D>(D::schema(), map);
}

template <class D, class Data>
D DomainValue<D, Data>::fromMap(const Dynamic& map) {
  ensureInitialized();
  // Calls D::decodeNested, so a class that hides it with its own decoder is respected here too.
  return detail::wrapDecode<D>(D::schema().typeId, [&] { return D::decodeNested(map); });
}

template <class D, class Data>
D DomainValue<D, Data>::fromJson(std::string_view text) {
  return fromMap(detail::parseJsonFor(D::schema().typeId, text));
}

template <class D, class Data>
void DomainValue<D, Data>::ensureInitialized() {
  // The local static runs this once even when threads race, and runs it again on the next call if
  // it threw. Dependencies must not lead back to the same class: re-entering a static's
  // initialisation from within itself is undefined.
  static const bool registered = [] {
    const auto& s = D::schema();
    MapperRegistry::instance().add(s.typeId, std::type_index(typeid(D)));
    s.ensureDependencies();
    return true;
  }();
  (void)registered;
}

}  // namespace qv
