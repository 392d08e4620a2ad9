/*
 * Turns the stored texts of game rows into enum values, numbers and legs lists, and builds the
 * legs and team order texts. One strict decimal parser serves the number readers, which differ in
 * what a bad number does: the key and legs readers throw a RepositoryError of kind format, while
 * the team order reader falls back to 0.
 */
#include "repositories/frame/stored_value_codec.h"

#include <charconv>

#include "domain/value/enum_info.h"
#include "platform/logging/app_logger.h"
#include "repositories/frame/repository_error.h"

namespace qv {

namespace {

// Strict decimal: optional minus, digits only, nothing else.
bool parseDecimal(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, out);
  // from_chars stops at the first character that does not fit, so "12a" yields 12 with ptr short
  // of end and is refused here. A number beyond 64 bits is refused through ec.
  return ec == std::errc() && ptr == end;
}

}  // namespace

void detail::warnEnumIndexOutOfRange(std::string_view enumName, std::int64_t index,
                                     std::string_view fallback) {
  appLogger().warning("Stored index " + std::to_string(index) + " is outside " + std::string(enumName) +
                      "; reading it as " + std::string(fallback));
}

GameStatus decodeGameStatus(std::string_view text) { return enumFromName<GameStatus>(text); }
WinType decodeWinType(std::string_view text) { return enumFromName<WinType>(text); }
X01ScoreInputType decodeX01ScoreInputType(std::string_view text) {
  return enumFromName<X01ScoreInputType>(text);
}
AtcTargetMode decodeAtcTargetMode(std::string_view text) {
  if (text == "standard") return AtcTargetMode::singles;
  return enumFromName<AtcTargetMode>(text);
}

std::int64_t parseNumberKey(std::string_view key, std::string_view what) {
  std::int64_t value = 0;
  if (!parseDecimal(key, value)) {
    throw RepositoryError(RepositoryErrorKind::format,
                          std::string(what) + " key is not a decimal number: '" + std::string(key) + "'");
  }
  return value;
}

std::vector<std::string> encodeLegsWins(const OrderedMap<std::string, std::vector<std::int64_t>>& legs) {
  std::vector<std::string> texts;
  for (const auto& [set, won] : legs) {
    for (std::int64_t leg : won) texts.push_back(set + "-" + std::to_string(leg));
  }
  return texts;
}

void decodeLegsWinsEntry(OrderedMap<std::string, std::vector<std::int64_t>>& legs, std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) {
    throw RepositoryError(RepositoryErrorKind::format,
                          "legs won text without '-': '" + std::string(text) + "'");
  }
  const std::string_view set = text.substr(0, dash);
  std::string_view rest = text.substr(dash + 1);
  // Cuts at a second dash: "2-3-x" gives set "2" and leg 3. Without one, find returns npos and
  // substr keeps the whole rest. A minus sign counts as that dash, so "1--2" leaves an empty piece
  // and throws.
  rest = rest.substr(0, rest.find('-'));
  std::int64_t leg = 0;
  if (!parseDecimal(rest, leg)) {
    throw RepositoryError(RepositoryErrorKind::format,
                          "legs won text without a leg number: '" + std::string(text) + "'");
  }
  std::vector<std::int64_t> list;
  // The list is copied, extended and set again, so legs keep the order in which the texts are
  // decoded, and a repeated leg is kept twice.
  if (const auto* existing = legs.get(std::string(set))) list = *existing;
  list.push_back(leg);
  legs.set(std::string(set), std::move(list));
}

std::string encodeTeamOrder(std::string_view teamUid, std::size_t position) {
  return std::string(teamUid) + "_" + std::to_string(position);
}

std::int64_t decodeTeamOrder(const std::vector<std::string>& teamOrder, std::string_view teamUid) {
  const std::string prefix = std::string(teamUid) + "_";
  const std::string* last = nullptr;
  for (const auto& text : teamOrder) {
    // No break here, because a later match has to replace an earlier one.
    if (text.starts_with(prefix)) last = &text;
  }
  if (last == nullptr) return 0;
  const std::string_view text = *last;
  std::int64_t position = 0;
  // Searching from the end lets the uid hold underscores: uid "a_b" with "a_b_2" gives 2. The
  // parser's result decides, not position alone, since "a_b_2x" leaves 2 in position and still has
  // to read as 0.
  return parseDecimal(text.substr(text.rfind('_') + 1), position) ? position : 0;
}

}  // namespace qv
