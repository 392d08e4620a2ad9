/*
 * Reads version texts into lists of numbers and orders two versions by them.
 */
#include "platform/upgrade/app_version.h"

namespace qv {

std::optional<QList<int>> parseVersion(QStringView text) {
  text = text.trimmed();
  if (const qsizetype plus = text.indexOf(QLatin1Char('+')); plus >= 0) text = text.left(plus);
  if (text.isEmpty()) return std::nullopt;
  QList<int> parts;
  for (QStringView part : text.split(QLatin1Char('.'))) {
    // Empty parts, as in "1..2" or "1.", are refused. Nine digits at most keep toInt() within a
    // 32-bit int: 999999999 fits.
    if (part.isEmpty() || part.size() > 9) return std::nullopt;
    for (QChar c : part) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    parts.append(part.toInt());
  }
  return parts;
}

std::optional<int> compareVersions(QStringView a, QStringView b) {
  const auto left = parseVersion(a);
  const auto right = parseVersion(b);
  if (!left || !right) return std::nullopt;
  for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
    // The shorter list is padded with zeros: "1.0" against "1.0.1" gives 0 and 1 at index 2, so
    // -1.
    const int x = left->value(i, 0);
    const int y = right->value(i, 0);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace qv
