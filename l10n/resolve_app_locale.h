#pragma once

#include <vector>

#include "l10n/locale.h"

namespace qv {

// The standard resolution of a preference list against supported locales: an exact match of a
// preferred locale returns that locale itself; otherwise a supported locale with the same
// language and script, language and country, language, or country, in the order of the
// preferences; the first supported locale when nothing matches. `supported` must not be empty.
Locale resolveLocale(const std::vector<Locale>& preferred, const std::vector<Locale>& supported);

// resolveLocale against L10n::supportedLocales(): the locale whose texts the app shows.
Locale resolveAppLocale(const std::vector<Locale>& preferred);

}  // namespace qv
