#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace qv {

// `at`, as its local date and time, written from the ICU skeleton `skeleton` in the form the app's
// language `localeName` gives it (ICU's date-time pattern generator: "yMMMd" is "25 Dec 2026",
// "25. Dez. 2026", "2026年12月25日"; "MMMd" "25 Dec"; "Hm" "09:05"), in Latin digits as every count
// and score beside it, whatever the system's locale. English writes as en_GB. Written as a word
// standing alone is ("Diciembre de 2026", "Вс"), and a day of a month without its year in the order of
// the full date. The one way the screens write a date or a time, in QML through L10n.formatDate.
// Patterns are made once per language and skeleton; where ICU cannot set one up, the first such failure
// is logged and the date is written with the app's fixed pattern for the skeleton ("dd MMM yyyy" for
// "yMMMd") in the language's words.
QString dateText(const QDateTime& at, QStringView skeleton, const QString& localeName);

}  // namespace qv
