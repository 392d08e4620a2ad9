/*
 * Reads and writes one preference through a QSettings built in each call. The work is done before
 * the call returns, and the future handed back is already finished.
 */
#include "repositories/game_config_store_impl.h"

#include <QSettings>
#include <QFuture>

namespace qv {

QFuture<DefaultGameConfigMode> GameConfigStoreImpl::loadDefaultGameConfigMode() {
  const QVariant stored = QSettings().value(QLatin1String(kDefaultGameConfigModeKey));
  std::optional<std::string> text;
  if (stored.isValid()) text = stored.toString().toStdString();
  return QtFuture::makeReadyFuture(readDefaultGameConfigMode(text));
}

QFuture<void> GameConfigStoreImpl::saveDefaultGameConfigMode(DefaultGameConfigMode mode) {
  QSettings settings;
  settings.setValue(QLatin1String(kDefaultGameConfigModeKey),
                    QString::fromLatin1(EnumInfo<DefaultGameConfigMode>::kNames[std::size_t(mode)].data()));
  // Writes the change out now rather than when QSettings next does so itself.
  settings.sync();
  return QtFuture::makeReadyFuture();
}

}  // namespace qv
