/*
 * Keeps one flag in the preferences from run to run: storeClosed sets or clears it, and
 * storeOpened compares it with the store found at the next start.
 */
#include "app/startup/store_in_use_record.h"

#include <QString>
#include <utility>

namespace qv {

StoreInUseRecord::StoreInUseRecord(OpenSettings openSettings) : openSettings_(std::move(openSettings)) {
  if (!openSettings_) openSettings_ = [] { return std::make_unique<QSettings>(); };
}

bool StoreInUseRecord::storeOpened(bool storeIsEmpty) {
  const auto settings = openSettings_();
  const QString key = QString::fromLatin1(kStoreInUseKey);
  const bool wasInUse = settings->value(key, false).toBool();
  if (!storeIsEmpty) {
    // Set already at opening, so a run that ends without reaching storeClosed is still remembered.
    if (!wasInUse) settings->setValue(key, true);
    return false;
  }
  if (wasInUse) settings->remove(key);
  return wasInUse;
}

void StoreInUseRecord::storeClosed(bool storeIsEmpty) {
  const auto settings = openSettings_();
  const QString key = QString::fromLatin1(kStoreInUseKey);
  if (storeIsEmpty) {
    settings->remove(key);
  } else {
    settings->setValue(key, true);
  }
}

}  // namespace qv
