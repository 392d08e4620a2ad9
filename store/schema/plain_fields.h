#pragma once

namespace qv {

// A list of field tags, each naming one member: `field::sets::of(r)` is `r.sets`, and
// `field::sets::in<R>` says whether a record of type R has a member of that name. The generator
// emits one tag per stored member name (store/schema/field_tags.h).
template <class... F>
struct FieldList {
  template <class Fn>
  static constexpr void forEach(Fn&& fn) {
    (fn(F{}), ...);
  }
};

// The plain fields of a stored entity, in member order: its stored values (id, uid and colour
// included), but not its links nor the enums it stores by name or position, which every mapper
// writes by hand. The generator specialises it for each entity as `using type = FieldList<...>`.
template <class Entity>
struct PlainFields;

template <class Entity>
using PlainFieldsOf = typename PlainFields<Entity>::type;

// The argument of the constructor that makes a blank row: every member at its empty value (0,
// false, empty, none, the epoch), to be filled before the row is stored.
struct BlankRow {};
inline constexpr BlankRow kBlankRow{};

}  // namespace qv
