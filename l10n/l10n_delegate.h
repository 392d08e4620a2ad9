#pragma once

#include <memory>

#include "l10n/l10n.h"
#include "l10n/locale.h"

namespace qv {

// Makes the L10n object of a locale when the app's language changes. Stateless: the one instance
// is L10n::delegate(). Loading is synchronous, so a change of language needs no waiting.
class L10nDelegate {
 public:
  // True when the locale's language has texts; script and country play no part.
  bool isSupported(const Locale& locale) const;
  // A new object on every call; throws UnsupportedLocaleError where isSupported is false.
  std::unique_ptr<L10n> load(const Locale& locale) const;
  // Replacing the delegate never forces a new load by itself.
  bool shouldReload() const;
};

}  // namespace qv
