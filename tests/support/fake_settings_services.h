/*
 * Keeps settings and the default game configuration mode in memory, so a test can preset what is
 * loaded and check what was saved, in order.
 */
#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <optional>
#include <vector>

#include "repositories/settings/app_settings_repository.h"
#include "session/game_config_store.h"

namespace qv::testing {

// A finished future that fails with `error`.
template <typename T>
QFuture<T> failedFuture(std::exception_ptr error) {
  // start() comes first and finish() last, since an exception set after finish() is ignored and a
  // promise destroyed unfinished cancels its future.
  QPromise<T> promise;
  QFuture<T> future = promise.future();
  promise.start();
  promise.setException(error);
  promise.finish();
  return future;
}

// Settings kept in memory; records every save. `loadError` makes load() fail.
class FakeAppSettingsRepository final : public AppSettingsRepository {
 public:
  QFuture<std::optional<AppSettings>> load() override {
    // Counted before the error check, so failed loads count too.
    ++loads;
    if (loadError) return failedFuture<std::optional<AppSettings>>(loadError);
    return QtFuture::makeReadyFuture(stored);
  }
  QFuture<void> save(AppSettings settings) override {
    saved.push_back(settings);
    // The next load() gives this value back, unless loadError is set, which wins over anything
    // stored.
    stored = settings;
    return QtFuture::makeReadyFuture();
  }

  std::optional<AppSettings> stored;
  std::vector<AppSettings> saved;
  std::exception_ptr loadError;
  int loads = 0;
};

// The default game configuration mode kept in memory; records every save.
class FakeGameConfigStore final : public GameConfigStore {
 public:
  DefaultGameConfigMode loadDefaultGameConfigMode() override { return mode; }
  void saveDefaultGameConfigMode(DefaultGameConfigMode value) override {
    mode = value;
    saved.push_back(value);
  }
  // Settings texts are dropped, so a load finds none even after a save.
  void saveLastSettingsText(GameType, const std::string&) override {}
  std::optional<std::string> loadLastSettingsText(GameType) override { return std::nullopt; }

  DefaultGameConfigMode mode = DefaultGameConfigMode::standard;
  std::vector<DefaultGameConfigMode> saved;
};

}  // namespace qv::testing
