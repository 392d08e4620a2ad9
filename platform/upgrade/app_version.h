#pragma once

#include <QList>
#include <QStringView>
#include <optional>

namespace qv {

// The numeric parts of a version text such as "1.0.24" (a "+build" suffix is ignored).
// Nothing when any part is not a plain decimal number, so odd versions never prompt.
std::optional<QList<int>> parseVersion(QStringView text);

// Negative, zero or positive as `a` is older than, equal to or newer than `b`, comparing part
// by part as numbers (1.10 is newer than 1.9; missing parts count as 0, so 1.0 equals 1.0.0).
// Nothing when either text is not a version.
std::optional<int> compareVersions(QStringView a, QStringView b);

}  // namespace qv
