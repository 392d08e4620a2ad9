/*
 * Turns exceptions and messages into JSON events and posts each one to the service named by the
 * DSN. The public capture calls only shape their part of the event; capture() then samples it,
 * adds the common fields and serialises the envelope in the calling thread. The finished bytes go
 * to send(), which runs on the reporter's own thread and reports the outcome by signal. options_
 * and dsn_ are shared by all these steps and set by start(), so start() comes before the first
 * capture.
 */
#include "platform/crashreport/crash_reporter.h"

#include <cxxabi.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QUuid>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "config/app_config.h"
#include "platform/logging/app_logger.h"

namespace qv::crashreport {
namespace {

// Milliseconds without transferred data before Qt aborts the request; the abort reaches the
// finished handler in send() as a network error.
constexpr int kSendTimeoutMs = 10000;

// typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
// passed as std::exception is still reported as std::runtime_error.
QString typeNameOf(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
  // the mangled name is used instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}

QByteArray compactJson(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

QString clientName() {
  return QStringLiteral("quorvel.crashreport/") + QString::fromUtf8(config::kAppVersion);
}

// As a child of the reporter, the network manager is deleted with it and follows it when the
// reporter is moved to another thread.
CrashReporter::CrashReporter(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

CrashReporter::~CrashReporter() = default;

// May be called again to replace the options. The old DSN is cleared first, so a blank or
// unparsable new one leaves reporting off. A blank DSN is silent; an unparsable one is logged
// directly, not through diagnose(), so the warning appears even with debug off.
void CrashReporter::start(const CrashReportOptions& options) {
  options_ = options;
  dsn_.reset();
  if (options.dsn.trimmed().isEmpty()) return;
  dsn_ = CrashReportDsn::parse(options.dsn);
  if (!dsn_) appLogger().warning("Crash reporting is off: the configured DSN could not be parsed");
}

QString CrashReporter::captureException(const std::exception& error, const Tags& tags) {
  return captureError(typeNameOf(error), QString::fromUtf8(error.what()), tags);
}

QString CrashReporter::captureException(const std::exception_ptr& error, const Tags& tags) {
  // Rethrowing a null exception_ptr is undefined behaviour, so it is answered here with an empty
  // id.
  if (!error) return {};
  try {
    // Rethrowing is the way to reach the object behind the pointer. Something like "throw 42" has
    // no what() and ends in the catch-all with fixed texts.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return captureException(e, tags);
  } catch (...) {
    return captureError(QStringLiteral("unknown"), QStringLiteral("an exception of unknown type"), tags);
  }
}

QString CrashReporter::captureMessage(const QString& message, CrashReportLevel level, const Tags& tags) {
  QJsonObject event;
  event.insert(QStringLiteral("message"), QJsonObject{{QStringLiteral("formatted"), message}});
  return capture(event, level, tags);
}

QString CrashReporter::captureError(const QString& type, const QString& value, const Tags& tags) {
  const QJsonObject mechanism{{QStringLiteral("type"), QStringLiteral("generic")},
                              {QStringLiteral("handled"), true}};
  const QJsonObject exception{{QStringLiteral("type"), type},
                              {QStringLiteral("value"), value},
                              {QStringLiteral("mechanism"), mechanism}};
  QJsonObject event;
  event.insert(QStringLiteral("exception"), QJsonObject{{QStringLiteral("values"), QJsonArray{exception}}});
  return capture(event, CrashReportLevel::error, tags);
}

// Adds what all events share and queues the envelope. A returned id means the event was handed
// over, not that it arrived; eventSent or eventFailed later carries the same id.
QString CrashReporter::capture(QJsonObject event, CrashReportLevel level, const Tags& tags) {
  if (!dsn_) return {};
  // generateDouble() yields values from 0 up to but excluding 1. At a rate of 0.25 a draw of 0.1
  // is sent and 0.25 is dropped; at 0 every draw is dropped, and at 1 no draw is made.
  if (options_.sampleRate < 1.0 && QRandomGenerator::global()->generateDouble() >= options_.sampleRate) {
    diagnose(CrashReportLevel::debug, QStringLiteral("Event dropped by the sample rate"));
    return {};
  }

  // Id128 writes the UUID as bare hex digits, without braces or dashes.
  const QString eventId = QUuid::createUuid().toString(QUuid::Id128);
  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
  event.insert(QStringLiteral("event_id"), eventId);
  event.insert(QStringLiteral("timestamp"), now);
  event.insert(QStringLiteral("platform"), QStringLiteral("native"));
  event.insert(QStringLiteral("level"), levelName(level));
  if (!options_.release.isEmpty()) event.insert(QStringLiteral("release"), options_.release);
  if (!options_.dist.isEmpty()) event.insert(QStringLiteral("dist"), options_.dist);
  if (!options_.environment.isEmpty()) event.insert(QStringLiteral("environment"), options_.environment);
  QJsonObject tagObject;
  for (auto it = tags.cbegin(); it != tags.cend(); ++it) tagObject.insert(it.key(), it.value());
  if (!tagObject.isEmpty()) event.insert(QStringLiteral("tags"), tagObject);
  // With personal data allowed, the service fills in the sender's address itself.
  if (options_.sendDefaultPii) {
    event.insert(QStringLiteral("user"),
                 QJsonObject{{QStringLiteral("ip_address"), QStringLiteral("{{auto}}")}});
  }
  event.insert(QStringLiteral("sdk"),
               QJsonObject{{QStringLiteral("name"), QStringLiteral("quorvel.crashreport")},
                           {QStringLiteral("version"), QString::fromUtf8(config::kAppVersion)}});
  event.insert(QStringLiteral("contexts"),
               QJsonObject{{QStringLiteral("os"),
                            QJsonObject{{QStringLiteral("name"), QSysInfo::productType()},
                                        {QStringLiteral("version"), QSysInfo::productVersion()},
                                        {QStringLiteral("kernel_version"), QSysInfo::kernelVersion()}}}});

  // Serialised before the item header, because the header's length field must equal the payload's
  // size in bytes.
  const QByteArray payload = compactJson(event);
  const QJsonObject header{{QStringLiteral("event_id"), eventId},
                           {QStringLiteral("dsn"), dsn_->dsn},
                           {QStringLiteral("sent_at"), now}};
  const QJsonObject itemHeader{{QStringLiteral("type"), QStringLiteral("event")},
                               {QStringLiteral("content_type"), QStringLiteral("application/json")},
                               {QStringLiteral("length"), payload.size()}};
  // The envelope is separated by newlines: header, item header, payload. Compact JSON contains no
  // raw line breaks, so each part stays on one line; indented output would break the two headers
  // apart.
  const QByteArray envelope = compactJson(header) + '\n' + compactJson(itemHeader) + '\n' + payload + '\n';

  // The network manager may be used only on its own thread. AutoConnection calls send() at once
  // when already there and queues it otherwise, so the lambda holds copies of the id and envelope
  // that outlive this call.
  QMetaObject::invokeMethod(
      this, [this, eventId, envelope] { send(eventId, envelope); }, Qt::AutoConnection);
  return eventId;
}

void CrashReporter::send(const QString& eventId, const QByteArray& envelope) {
  // Checked again because start() may have switched reporting off while the call was queued.
  if (!dsn_) return;
  QNetworkRequest request(dsn_->envelopeEndpoint);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-sentry-envelope"));
  request.setTransferTimeout(kSendTimeoutMs);
  QString auth = QStringLiteral("Sentry sentry_version=7, sentry_client=") + clientName() +
                 QStringLiteral(", sentry_key=") + dsn_->publicKey;
  if (!dsn_->secretKey.isEmpty()) auth += QStringLiteral(", sentry_secret=") + dsn_->secretKey;
  request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"), auth.toUtf8());

  QNetworkReply* reply = network_->post(request, envelope);
  // Passing this as context drops the connection if the reporter is destroyed first, so the lambda
  // never runs on a dead object.
  connect(reply, &QNetworkReply::finished, this, [this, reply, eventId] {
    // The reply is still emitting its signal here, so it must be deleted later from the event loop
    // rather than directly.
    reply->deleteLater();
    // Without an HTTP response the attribute is invalid and toInt() gives 0, which selects the
    // "network error" wording below. A 429 response reads "HTTP status 429".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
      diagnose(CrashReportLevel::debug, QStringLiteral("Event sent: ") + eventId);
      Q_EMIT eventSent(eventId);
      return;
    }
    // The reply's own error text names the address; the reason keeps to the status.
    const QString reason = status != 0 ? QStringLiteral("HTTP status %1").arg(status)
                                       : QStringLiteral("network error %1").arg(int(reply->error()));
    diagnose(CrashReportLevel::warning,
             QStringLiteral("Event %1 was not delivered: %2").arg(eventId, reason));
    Q_EMIT eventFailed(eventId, reason);
  });
}

// Both gates must pass: debug is on and the level reaches the threshold. With the default
// threshold of warning, "Event sent" at level debug stays silent even with debug on. The logger
// has three levels, so fatal is written as error, and debug as info.
void CrashReporter::diagnose(CrashReportLevel level, const QString& message) const {
  if (!options_.debug || level < options_.diagnosticLevel) return;
  const std::string text = "Crash reporting: " + message.toStdString();
  if (level >= CrashReportLevel::error) {
    appLogger().error(text);
  } else if (level == CrashReportLevel::warning) {
    appLogger().warning(text);
  } else {
    appLogger().info(text);
  }
}

void initCrashReporting(CrashReporter& reporter) {
  CrashReportOptions options;
  configureCrashReporting(options);
  reporter.start(options);
}

}  // namespace qv::crashreport
