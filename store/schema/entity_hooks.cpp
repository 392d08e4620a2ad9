/*
 * Supplies defaults for absent values and converts colours and dates between memory and storage,
 * with the clock and the random source passed in by the caller.
 */
#include "store/schema/entity_hooks.h"

#include "domain/value/uid.h"

namespace qv {

Color participantColor(RandomSource& random) {
  return kParticipantColors[static_cast<std::size_t>(random.nextInt(kParticipantColors.size()))];
}

Color colorOrRandom(const std::optional<Color>& color, RandomSource& random) {
  return color ? *color : participantColor(random);
}

std::int64_t colorToDb(Color color) { return static_cast<std::int64_t>(color.argb); }

void colorFromDb(Color& color, std::optional<std::int64_t> value) {
  // A negative stored value becomes its two's complement bits before the mask, so -1 gives
  // 0xFFFFFFFF.
  if (value) color = Color(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value) & 0xFFFFFFFFu));
}

DateTime dateOrNow(const std::optional<DateTime>& date, const Clock& clock) {
  return date ? *date : DateTime::now(clock);
}

DateTime localDate(std::int64_t milliseconds) { return DateTime::fromMillisecondsSinceEpoch(milliseconds); }

std::optional<DateTime> optionalLocalDate(std::optional<std::int64_t> milliseconds) {
  if (!milliseconds) return std::nullopt;
  return localDate(*milliseconds);
}

std::string uidOrGenerated(std::optional<std::string> uid, const Clock& clock, RandomSource& random) {
  // A present but empty uid counts as given; `random` is drawn on only when there is none.
  return uid ? std::move(*uid) : generateUid(clock, random);
}

}  // namespace qv
