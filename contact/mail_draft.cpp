/*
 * Builds a mailto link whose subject and body survive as typed, by encoding them first and handing
 * QUrl the finished query.
 */
#include "contact/mail_draft.h"

namespace qv {
namespace {

// What a URI component may carry unencoded besides letters, digits and "-._~".
constexpr char kComponentSafe[] = "!*'()";

}  // namespace

QString encodeQueryParameters(const std::vector<std::pair<QString, QString>>& parameters) {
  QByteArray query;
  for (const auto& [key, value] : parameters) {
    // After the first pair the query holds at least a "=", so being empty marks the first one.
    if (!query.isEmpty()) query += '&';
    // A subject of "a b&c" gives subject=a%20b%26c, so its "&" cannot start a new parameter.
    query +=
        QUrl::toPercentEncoding(key, kComponentSafe) + '=' + QUrl::toPercentEncoding(value, kComponentSafe);
  }
  return QString::fromLatin1(query);
}

QUrl feedbackMailUrl(const QString& address, const QString& subject, const QString& body) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(address);
  url.setQuery(encodeQueryParameters({{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}}),
               QUrl::StrictMode);
  return url;
}

}  // namespace qv
