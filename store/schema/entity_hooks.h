#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/value/clock.h"
#include "domain/value/color.h"
#include "domain/value/date_time.h"
#include "domain/value/nullable.h"
#include "domain/value/random_source.h"

// The hand-written cases of the generated entity classes and readers, called by name from the
// generated code. Everything here is free of state and safe from any thread.
namespace qv {

// A participant colour drawn from `random`.
Color participantColor(RandomSource& random);

// The given colour, or one drawn from `random` when none is given.
Color colorOrRandom(const std::optional<Color>& color, RandomSource& random);

// The colour's stored form: its 32-bit ARGB value, never negative.
std::int64_t colorToDb(Color color);

// Sets `color` from a stored value's low 32 bits; a missing value keeps the colour.
void colorFromDb(Color& color, std::optional<std::int64_t> value);

// The given date, or the clock's current local time when none is given.
DateTime dateOrNow(const std::optional<DateTime>& date, const Clock& clock);

// A stored date in local time.
DateTime localDate(std::int64_t milliseconds);

// A stored date in local time, or none when the field was absent.
std::optional<DateTime> optionalLocalDate(std::optional<std::int64_t> milliseconds);

// The given uid, or a new one when none is given.
std::string uidOrGenerated(std::optional<std::string> uid, const Clock& clock, RandomSource& random);

}  // namespace qv
