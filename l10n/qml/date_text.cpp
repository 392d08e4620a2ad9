#include "l10n/qml/date_text.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <memory>
#include <utility>

namespace qv {
namespace {

icu::UnicodeString unicode(QStringView text) {
  return {reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size())};
}

// Latin digits and the Gregorian calendar in every language: the screens' counts and scores are
// written in Latin digits, and a day must read as the same day wherever the player is.
icu::Locale icuLocale(const QString& localeName) {
  // English has always read day first ("25 Dec 2026"), as en_GB writes it.
  const QString base = localeName == QLatin1String("en") ? QStringLiteral("en_GB") : localeName;
  return icu::Locale::createCanonical(
      (base + QStringLiteral("@numbers=latn;calendar=gregorian")).toUtf8().constData());
}

// Formats by the GMT clock: the caller's local fields are handed over as GMT, so ICU's own idea of the
// time zone never moves a day.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const QString& localeName, QStringView skeleton) {
  const icu::Locale locale = icuLocale(localeName);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return nullptr;
  const icu::UnicodeString pattern = generator->getBestPattern(unicode(skeleton), status);
  if (U_FAILURE(status)) return nullptr;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  format->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  return format;
}

}  // namespace

QString dateText(const QDateTime& at, QStringView skeleton, const QString& localeName) {
  // A SimpleDateFormat is not safe to share while it formats: the lock covers the call.
  static QMutex mutex;
  static std::map<std::pair<QString, QString>, std::unique_ptr<icu::SimpleDateFormat>> formats;
  const QDateTime local = at.toLocalTime();
  const UDate asGmt = UDate(QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch());
  const QMutexLocker lock(&mutex);
  auto found = formats.find({localeName, skeleton.toString()});
  if (found == formats.end())
    found =
        formats.emplace(std::pair{localeName, skeleton.toString()}, makeFormat(localeName, skeleton)).first;
  if (!found->second) return {};
  icu::UnicodeString text;
  found->second->format(asGmt, text);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace qv
