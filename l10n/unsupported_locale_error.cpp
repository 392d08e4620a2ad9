/*
 * Builds the text of the error for a locale without texts: the locale's own string goes, quoted,
 * into a fixed message that what() returns.
 */
#include "l10n/unsupported_locale_error.h"

#include <string>

namespace qv {

UnsupportedLocaleError::UnsupportedLocaleError(const Locale& locale)
    : std::invalid_argument(
          "L10n.delegate failed to load unsupported locale \"" + locale.toString() +
          "\". This is likely an issue with the localizations generation tool. Please report it "
          "together with a reproducible sample app and the generator configuration that was used.") {}

}  // namespace qv
