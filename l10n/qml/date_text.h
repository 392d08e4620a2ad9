#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace qv {

// `at` written by the QLocale pattern `format` ("d MMM yyyy") in the words and digits of the app's
// language `localeName` ("de": "25 Dez. 2026", "ar": "٢٥ ديسمبر ٢٠٢٦"), whatever the system's locale:
// the one way the screens write a date or a time, in QML through L10n.formatDate.
QString dateText(const QDateTime& at, QStringView format, const QString& localeName);

}  // namespace qv
