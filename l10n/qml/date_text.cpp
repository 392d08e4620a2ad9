#include "l10n/qml/date_text.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/udisplaycontext.h>
#include <unicode/unistr.h>

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/logging/app_logger.h"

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

// A pattern cut into its fields ("MMM") and the literal text between them (", ", "'de'").
struct PatternPart {
  icu::UnicodeString text;
  bool field = false;
};

std::vector<PatternPart> partsOf(const icu::UnicodeString& pattern) {
  std::vector<PatternPart> parts;
  bool quoted = false;
  for (int32_t i = 0; i < pattern.length(); ++i) {
    const UChar c = pattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    const bool field = !quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
    if (parts.empty() || parts.back().field != field || (field && parts.back().text.charAt(0) != c))
      parts.push_back({{}, field});
    parts.back().text.append(c);
  }
  return parts;
}

// The letters of the fields in their order, the year's left out.
icu::UnicodeString fieldOrder(const std::vector<PatternPart>& parts) {
  icu::UnicodeString order;
  for (const PatternPart& part : parts) {
    if (part.field && part.text.charAt(0) != u'y') order.append(part.text.charAt(0));
  }
  return order;
}

// A day of a month without its year is written in the order of the language's full date: Tamil's
// own "MMM d" would read "டிச. 25" beside the games list's "25 டிச., 2026". The full date's pattern
// then loses its year and the literal that ties the year to its neighbour.
icu::UnicodeString patternOf(icu::DateTimePatternGenerator& generator, const icu::UnicodeString& skeleton,
                             UErrorCode& status) {
  const icu::UnicodeString pattern = generator.getBestPattern(skeleton, status);
  if (U_FAILURE(status) || skeleton.indexOf(u'y') >= 0 || skeleton.indexOf(u'd') < 0) return pattern;
  std::vector<PatternPart> full = partsOf(generator.getBestPattern(u"y" + skeleton, status));
  if (U_FAILURE(status) || fieldOrder(full) == fieldOrder(partsOf(pattern))) return pattern;
  const auto year = std::find_if(full.begin(), full.end(),
                                 [](const PatternPart& p) { return p.field && p.text[0] == u'y'; });
  if (year == full.end()) return pattern;
  const auto next = std::find_if(year + 1, full.end(), [](const PatternPart& p) { return p.field; });
  if (next != full.end()) {
    full.erase(year, next);
  } else {
    auto previous = year;
    while (previous != full.begin() && !(previous - 1)->field) --previous;
    full.erase(previous, full.end());
  }
  icu::UnicodeString derived;
  for (const PatternPart& part : full) derived.append(part.text);
  return derived;
}

// Formats by the GMT clock: the caller's local fields are handed over as GMT, so ICU's own idea of the
// time zone never moves a day.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const QString& localeName, QStringView skeleton) {
  const icu::Locale locale = icuLocale(localeName);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return nullptr;
  const icu::UnicodeString pattern = patternOf(*generator, unicode(skeleton), status);
  if (U_FAILURE(status)) return nullptr;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  // Every date the screens draw stands in a label of its own: a month title or a weekday opens with a
  // capital where the language writes one so ("Diciembre de 2026", "Вс"), and stays small where not.
  format->setContext(UDISPCTX_CAPITALIZATION_FOR_STANDALONE, status);
  if (U_FAILURE(status)) return nullptr;
  format->adoptTimeZone(icu::TimeZone::createTimeZone("GMT"));
  return format;
}

// The app's patterns from before skeletons, field by field in the order day, month, year and time
// ("yMMMd" is "dd MMM yyyy", "MMMd" "d MMM", "yMMMM" "MMMM yyyy", "EEE" "ddd", "Hm" "HH:mm"): what a
// date is written with when ICU cannot be set up, a plain date rather than none.
QString fallbackPattern(QStringView skeleton) {
  const auto run = [&](QChar letter) {
    return qsizetype(std::count(skeleton.begin(), skeleton.end(), letter));
  };
  const qsizetype weekday = run(u'E') + run(u'c');
  const qsizetype month = run(u'M') + run(u'L');
  const bool year = run(u'y') > 0;
  QStringList date;
  if (weekday > 0) date << (weekday > 3 ? QStringLiteral("dddd") : QStringLiteral("ddd"));
  if (run(u'd') > 0) date << (year ? QStringLiteral("dd") : QStringLiteral("d"));
  if (month > 0) date << QString(std::max<qsizetype>(month, 3), u'M');
  if (year) date << QStringLiteral("yyyy");
  QStringList time;
  if (run(u'H') + run(u'h') + run(u'j') > 0) time << QStringLiteral("HH");
  if (run(u'm') > 0) time << QStringLiteral("mm");
  if (run(u's') > 0) time << QStringLiteral("ss");
  return (date.join(u' ') + u' ' + time.join(u':')).trimmed();
}

// In the language's words and in Latin digits, as the screens write every number.
QString fallbackDateText(const QDateTime& local, QStringView skeleton, const QString& localeName) {
  QString text = QLocale(localeName).toString(local, fallbackPattern(skeleton));
  for (QChar& c : text) {
    if (c.isDigit()) c = QChar(u'0' + c.digitValue());
  }
  return text;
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
  if (!found->second) {
    // Cached as failed: said once, and every date still written.
    static bool said = false;
    if (!std::exchange(said, true))
      appLogger().warning("ICU could not set up the date format \"" + skeleton.toString().toStdString() +
                          "\" of the language \"" + localeName.toStdString() +
                          "\": dates are written with the app's fixed patterns");
    return fallbackDateText(local, skeleton, localeName);
  }
  icu::UnicodeString text;
  found->second->format(asGmt, text);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace qv
