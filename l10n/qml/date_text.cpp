#include "l10n/qml/date_text.h"

#include <QLocale>

namespace qv {

QString dateText(const QDateTime& at, QStringView format, const QString& localeName) {
  return QLocale(localeName).toString(at, format);
}

}  // namespace qv
