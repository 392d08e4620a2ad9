#pragma once

#include <stdexcept>

#include "l10n/locale.h"

namespace qv {

// Raised by lookupL10n for a language that has no texts. The delegate never asks for one, so
// this marks a programming error rather than a user's choice.
class UnsupportedLocaleError : public std::invalid_argument {
 public:
  explicit UnsupportedLocaleError(const Locale& locale);
};

}  // namespace qv
