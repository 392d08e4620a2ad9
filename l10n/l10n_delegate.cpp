/*
 * Matches languages by code alone and leaves the making of the texts to lookupL10n.
 */
#include "l10n/l10n_delegate.h"

#include <algorithm>

namespace qv {

bool L10nDelegate::isSupported(const Locale& locale) const {
  return std::ranges::any_of(L10n::supportedLocales(), [&locale](const Locale& supported) {
    return supported.languageCode() == locale.languageCode();
  });
}

std::unique_ptr<L10n> L10nDelegate::load(const Locale& locale) const { return lookupL10n(locale); }

bool L10nDelegate::shouldReload() const { return false; }

// The static is built on the first call, so other static initialisers can already use it.
const L10nDelegate& L10n::delegate() {
  static const L10nDelegate instance;
  return instance;
}

}  // namespace qv
