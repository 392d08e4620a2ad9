#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <exception>
#include <optional>

#include "platform/crashreport/crash_report_dsn.h"
#include "platform/crashreport/crash_report_options.h"

class QJsonObject;
class QNetworkAccessManager;

namespace qv::crashreport {

// Client of a Sentry-protocol crash-report service: each capture becomes one event, sent as an
// envelope over HTTP without blocking the caller. Off until started with a usable DSN; while
// off, captures are dropped and nothing fails. Captures may come from any thread; the requests
// run on the thread that owns the reporter. A failed send is reported by eventFailed (and, with
// debug on, logged), never retried.
class CrashReporter : public QObject {
  Q_OBJECT

 public:
  using Tags = QMap<QString, QString>;

  explicit CrashReporter(QObject* parent = nullptr);
  ~CrashReporter() override;

  // Takes the options; a DSN that is set but cannot be parsed leaves reporting off, with a
  // warning that never contains the DSN.
  void start(const CrashReportOptions& options);
  bool isEnabled() const { return dsn_.has_value(); }
  const CrashReportOptions& options() const { return options_; }

  // Each returns the event id (32 hex digits), or an empty text when nothing is sent.
  QString captureException(const std::exception& error, const Tags& tags = {});
  QString captureException(const std::exception_ptr& error, const Tags& tags = {});
  QString captureMessage(const QString& message, CrashReportLevel level = CrashReportLevel::info,
                         const Tags& tags = {});

 signals:
  void eventSent(const QString& eventId);
  void eventFailed(const QString& eventId, const QString& reason);

 private:
  QString captureError(const QString& type, const QString& value, const Tags& tags);
  QString capture(QJsonObject event, CrashReportLevel level, const Tags& tags);
  void send(const QString& eventId, const QByteArray& envelope);
  void diagnose(CrashReportLevel level, const QString& message) const;

  CrashReportOptions options_;
  std::optional<CrashReportDsn> dsn_;
  QNetworkAccessManager* network_;
};

// The client identifier the protocol's auth header carries: name "/" version.
QString clientName();

// Starts the reporter with the app's options (configureCrashReporting).
void initCrashReporting(CrashReporter& reporter);

}  // namespace qv::crashreport
