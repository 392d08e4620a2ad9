#pragma once

#include <QLocale>

namespace qv::testing {

// Stands in for the system's locale (Qt's default) for a scope and restores the previous one after it,
// so that a screen shown in the app's language is seen under another system language.
class ScopedSystemLocale {
 public:
  explicit ScopedSystemLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedSystemLocale() { QLocale::setDefault(saved_); }
  ScopedSystemLocale(const ScopedSystemLocale&) = delete;
  ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;

 private:
  const QLocale saved_;
};

}  // namespace qv::testing
