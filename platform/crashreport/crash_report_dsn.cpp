#include "platform/crashreport/crash_report_dsn.h"

#include <QRegularExpression>

namespace qv::crashreport {

std::optional<CrashReportDsn> CrashReportDsn::parse(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    return std::nullopt;
  }
  if (url.userName().isEmpty() || url.host().isEmpty()) return std::nullopt;

  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return std::nullopt;
  const QString projectId = path.mid(slash + 1);
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  if (!digits.match(projectId).hasMatch()) return std::nullopt;

  QUrl endpoint;
  endpoint.setScheme(url.scheme());
  endpoint.setHost(url.host());
  if (url.port() != -1) endpoint.setPort(url.port());
  endpoint.setPath(path.left(slash) + QStringLiteral("/api/") + projectId + QStringLiteral("/envelope/"));

  CrashReportDsn dsn;
  dsn.dsn = text.trimmed();
  dsn.publicKey = url.userName();
  dsn.secretKey = url.password();
  dsn.projectId = projectId;
  dsn.envelopeEndpoint = endpoint;
  return dsn;
}

}  // namespace qv::crashreport
