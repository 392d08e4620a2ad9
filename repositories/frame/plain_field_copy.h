#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "store/schema/entities.h"
#include "store/schema/field_tags.h"

// Copies the plain fields of a stored row to and from a domain value by member name, so that a
// mapper writes only the links, the enums and the members whose names differ. Plain functions,
// resolved at compile time; any thread.
namespace qv {

namespace detail {

// A domain value's fields live in its data record; other sources (a record, another row) are read
// as they are.
template <class From>
const auto& plainSource(const From& from) {
  if constexpr (requires { from.data(); }) {
    return from.data();
  } else {
    return from;
  }
}

template <class F, class... Except>
inline constexpr bool kExcepted = (std::is_same_v<F, Except> || ...);

}  // namespace detail

// Copies into `row` every plain field of Row that `from` holds under the same name, except the
// fields in Except and the row's identity (id and uid, which a stored row keeps).
template <class... Except, class Row, class From>
void assignPlainFields(Row& row, const From& from) {
  const auto& source = detail::plainSource(from);
  using Source = std::remove_cvref_t<decltype(source)>;
  PlainFieldsOf<Row>::forEach([&]<class F>(F) {
    if constexpr (F::template in<const Source> && !detail::kExcepted<F, field::id, field::uid, Except...>) {
      F::of(row) = F::of(source);
    }
  });
}

// Fills a new, unstored row (id 0) with `from`'s uid and the plain fields assignPlainFields copies.
// The members `from` does not hold stay blank (0, false, empty, none, the epoch): the caller sets
// them.
template <class... Except, class Row, class From>
void fillNewRow(Row& row, const From& from) {
  const auto& source = detail::plainSource(from);
  if constexpr (field::uid::in<const std::remove_cvref_t<decltype(source)>> &&
                !detail::kExcepted<field::uid, Except...>) {
    row.uid = source.uid;
  }
  assignPlainFields<Except...>(row, source);
}

template <class Row, class... Except, class From>
Row makeRow(const From& from) {
  Row row(kBlankRow);
  fillNewRow<Except...>(row, from);
  return row;
}

template <class Row, class... Except, class From>
std::shared_ptr<Row> makeSharedRow(const From& from) {
  auto row = std::make_shared<Row>(kBlankRow);
  fillNewRow<Except...>(*row, from);
  return row;
}

// Sets in `args` (a domain value's argument record) every plain field of Row that it has under the
// same name, id and uid included, except the fields in Except.
template <class... Except, class Row, class Args>
void readPlainFields(const Row& row, Args& args) {
  PlainFieldsOf<Row>::forEach([&]<class F>(F) {
    if constexpr (F::template in<Args> && !detail::kExcepted<F, Except...>) F::of(args) = F::of(row);
  });
}

// A domain value's argument record with the row's plain fields, ready for the hand-written rest.
template <class Args, class... Except, class Row>
Args plainArgs(const Row& row) {
  Args args;
  readPlainFields<Except...>(row, args);
  return args;
}

}  // namespace qv
