#pragma once

#include <QSettings>
#include <functional>
#include <memory>

namespace qv {

// The preference key that says this user's store held objects at the end of a run. Stored: never
// change it.
inline constexpr char kStoreInUseKey[] = "store_in_use";

// Remembers in the preferences that this user's store held objects, so that a start that finds the
// store missing or empty can tell the user once, instead of starting as if the user were new. The
// preferences are opened anew for each call from `openSettings` (by default the app's QSettings).
// UI thread only. Failures of the preferences are not reported: the notice is a courtesy.
class StoreInUseRecord {
 public:
  using OpenSettings = std::function<std::unique_ptr<QSettings>()>;

  explicit StoreInUseRecord(OpenSettings openSettings = {});

  // Just after the store opened. True when the user should be told that the store they had is
  // missing or empty; the record is cleared then, so that the next start says nothing.
  bool storeOpened(bool storeIsEmpty);
  // At the end of a run (or whenever the store is known to hold objects).
  void storeClosed(bool storeIsEmpty);

 private:
  OpenSettings openSettings_;
};

}  // namespace qv
