#pragma once

#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

namespace qv {

// key=value pairs joined by "&", each key and value percent-encoded as a URI component (a blank is
// %20, never "+"), in the order given.
QString encodeQueryParameters(const std::vector<std::pair<QString, QString>>& parameters);

// mailto:<address>?subject=…&body=… with everything the user typed encoded.
QUrl feedbackMailUrl(const QString& address, const QString& subject, const QString& body);

}  // namespace qv
