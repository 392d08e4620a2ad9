#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/value/enum_info.h"
#include "domain/value/ordered_map.h"

namespace qv {

// The stored texts and numbers of game rows, shared by the entity mappers. Pure functions, except
// that enumFromIndex logs the index it repairs.

namespace detail {
void warnEnumIndexOutOfRange(std::string_view enumName, std::int64_t index, std::string_view fallback);
}  // namespace detail

// The value at a stored enum index. An index outside the enum reads as the enum's default and logs a
// warning: a damaged settings row must not stop the app.
template <DescribedEnum E>
E enumFromIndex(std::int64_t index) {
  if (const std::optional<E> value = tryEnumFromIndex<E>(index)) return *value;
  detail::warnEnumIndexOutOfRange(EnumInfo<E>::kName, index, enumName(EnumInfo<E>::kDefault));
  return EnumInfo<E>::kDefault;
}

// Stored enum names, decoded exactly (case included); any other text throws MappingError.
GameStatus decodeGameStatus(std::string_view text);
WinType decodeWinType(std::string_view text);
X01ScoreInputType decodeX01ScoreInputType(std::string_view text);
// As the others, except that the text "standard" of older rows reads as singles.
AtcTargetMode decodeAtcTargetMode(std::string_view text);

// The JSON text of a domain value's map form (its generated codec: snake_case keys, enums by name,
// dates as UTC ISO-8601 text).
template <class V>
std::string encodeToJson(const V& value) {
  return value.toJson();
}
// The value built from JSON text through its generated codec; an absent key takes the field's
// default. Text that is no JSON or holds a value of the wrong type throws MappingError.
template <class V>
V decodeFromJson(std::string_view text) {
  return V::fromJson(text);
}

// A set or leg number kept as a decimal map key ("1", "12"); anything else throws
// RepositoryError(format) naming `what` and the key.
std::int64_t parseNumberKey(std::string_view key, std::string_view what);

// The legs won as stored: one "<set key>-<leg>" text per leg, sets in map order, legs in list order.
std::vector<std::string> encodeLegsWins(const OrderedMap<std::string, std::vector<std::int64_t>>& legs);

// Appends the leg of one stored legs text to its set's list. A text without "-" or whose second
// piece is not a decimal number throws RepositoryError(format); pieces after the second are ignored.
void decodeLegsWinsEntry(OrderedMap<std::string, std::vector<std::int64_t>>& legs, std::string_view text);

// A team member's stored order: "<team uid>_<position>".
std::string encodeTeamOrder(std::string_view teamUid, std::size_t position);

// The member's position in the team with uid `teamUid`: read from the last text that starts with
// "<teamUid>_"; 0 when there is none or its last "_" piece is not a number.
std::int64_t decodeTeamOrder(const std::vector<std::string>& teamOrder, std::string_view teamUid);

}  // namespace qv
