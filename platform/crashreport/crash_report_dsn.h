#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qv::crashreport {

// A parsed Sentry-protocol DSN: scheme://publicKey[:secretKey]@host[:port][/prefix]/projectId.
// The DSN names a project and carries its key; it is never written to a log.
struct CrashReportDsn {
  QString dsn;
  QString publicKey;
  QString secretKey;
  QString projectId;
  QUrl envelopeEndpoint;  // scheme://host[:port][/prefix]/api/<projectId>/envelope/

  // Nothing when the text is not a usable DSN (http or https, a key, a host and a numeric project).
  static std::optional<CrashReportDsn> parse(const QString& text);
};

}  // namespace qv::crashreport
