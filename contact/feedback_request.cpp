/*
 * Turns a feedback DSN and a filled-in event into one HTTP POST and reports how it ended. The
 * parser splits the DSN into a store URL and a key; the sender puts the key into an auth header,
 * the JSON body into the request, and hands back either nothing or an error text through a
 * callback. Two time limits guard the request, one for silence and one for its whole length, and
 * both end in the same finished handler. Nothing is kept between calls: what the handler needs
 * later is captured by value.
 */
#include "contact/feedback_request.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/crashreport/crash_reporter.h"
#include "platform/logging/app_logger.h"
#include "session/game_replay_log.h"

namespace qv {
namespace {

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// Logs and returns the empty result in one step, so each check of the parser can end with a single
// return. Pass fixed text only: the DSN holds the key and must stay out of the log.
std::optional<FeedbackEndpoint> refuse(const char* why) {
  appLogger().error(std::string("Failed to parse Sentry DSN: ") + why);
  return std::nullopt;
}

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

std::optional<FeedbackEndpoint> parseFeedbackDsn(const QString& dsn) {
  // Strict mode makes a malformed DSN invalid, where the tolerant default would try to repair it.
  const QUrl url(dsn.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return refuse("not an address with a host");
  // The key travels in a header: never over plain http to another machine.
  const bool secure = url.scheme() == QLatin1String("https");
  if (!secure && !(url.scheme() == QLatin1String("http") && isLoopbackHost(url.host())))
    return refuse("the scheme must be https (http only to a loopback host)");
  static const QRegularExpression key(QStringLiteral("^[0-9a-f]{32}$"));
  if (!key.match(url.userName()).hasMatch()) return refuse("the public key is not 32 lower-case hex digits");
  // The path "/42" splits into an empty part and "42"; skipping empty parts makes the first
  // segment the project, and leaves the list empty for a bare "/".
  const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (segments.isEmpty()) return refuse("no project id");

  QUrl endpoint;
  endpoint.setScheme(url.scheme());
  endpoint.setHost(url.host());
  // QUrl reports -1 when the DSN names no port.
  if (const int port = url.port(); port != -1 && port != 0 && port != 80 && port != 443)
    endpoint.setPort(port);
  endpoint.setPath(QStringLiteral("/api/") + segments.first() + QStringLiteral("/store/"));
  return FeedbackEndpoint{endpoint.toString(QUrl::FullyEncoded), url.userName()};
}

QByteArray feedbackEventBody(const FeedbackEvent& event, const GameReplayLog& log) {
  const QString topic = contactTopicEnglishLabel(event.topic);
  // An ordered object keeps its members as inserted; the plain json type would sort them by name.
  // Moving a statement here therefore changes the body.
  nlohmann::ordered_json body;
  body["event_id"] = utf8(event.eventId);
  body["timestamp"] = event.timestamp.toUtc().toIso8601();
  body["platform"] = "other";
  body["logger"] = "feedback_form";
  // The doubled braces matter: a list of name and value pairs becomes a JSON object.
  body["message"] = {
      {"formatted", utf8(QStringLiteral("User Feedback (") + topic + QStringLiteral("): ") + event.message)}};
  body["user"] = {{"email", utf8(event.email)}};
  body["tags"] = {
      {"feedback_form", "true"}, {"feedback_topic", utf8(topic)}, {"sender_email", utf8(event.email)}};
  // With diagnostics off the "contexts" member is absent, not empty.
  if (event.includeDiagnostics) {
    const SystemInfo& system = event.system;
    nlohmann::ordered_json contexts;
    contexts["diagnostics"] = {
        {"app_name", utf8(system.appName)},
        {"app_version", utf8(system.version + QStringLiteral(" (") + system.buildNumber + QLatin1Char(')'))},
        {"os", "linux"},
        {"os_version", utf8(system.osVersion)},
        {"device", utf8(system.deviceText)},
        {"udid", "Unknown UDID"}};
    if (event.topic == ContactTopic::bugReport && log.isRecent()) {
      // The log may have no map to give; then the member is left out and the event still goes.
      if (auto game = log.toJsonMap()) contexts["game_diagnostics"] = std::move(*game);
    }
    body["contexts"] = std::move(contexts);
  }
  return QByteArray::fromStdString(body.dump());
}

// The Id128 format drops the braces and hyphens of the usual UUID text, which leaves the 32 digits
// the event id needs.
QString newFeedbackEventId() { return QUuid::createUuid().toString(QUuid::Id128); }

// Endpoint, event and log are read before this returns, so they need not outlive the call. The
// network manager owns the reply and must live until `done` has run.
void sendFeedbackEvent(QNetworkAccessManager& network, const FeedbackEndpoint& endpoint,
                       const FeedbackEvent& event, const GameReplayLog& log,
                       std::function<void(std::optional<QString> error)> done, FeedbackTimeouts timeouts) {
  QNetworkRequest request{QUrl(endpoint.endpoint)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"),
                       (QStringLiteral("Sentry sentry_version=7, sentry_client=") +
                        crashreport::clientName() + QStringLiteral(", sentry_key=") + endpoint.publicKey)
                           .toUtf8());
  // This limit starts again whenever bytes move, so a server that sends one byte every 5 seconds
  // would never reach 10 seconds of silence. The overall timer below covers that case.
  request.setTransferTimeout(static_cast<int>(timeouts.connect.count()));
  QNetworkReply* reply = network.post(request, feedbackEventBody(event, log));

  // Shared by the timer and the finished handler, which both outlast this function's locals.
  auto timedOut = std::make_shared<bool>(false);
  // As a child of the reply the timer is destroyed with it and cannot fire on a dead reply.
  auto* overall = new QTimer(reply);
  overall->setSingleShot(true);
  QObject::connect(overall, &QTimer::timeout, reply, [reply, timedOut] {
    *timedOut = true;
    // abort() emits `finished` before it returns, so the flag must already be set here.
    reply->abort();
  });
  overall->start(timeouts.overall);

  // `finished` also comes after network errors and aborts, which makes it the one place that calls
  // `done`. The event id is copied because `event` belongs to the caller.
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [reply, timedOut, eventId = event.eventId, overallMs = timeouts.overall.count(),
                    done = std::move(done)] {
                     reply->deleteLater();
                     // The attribute is invalid when no HTTP answer arrived, for instance when the
                     // host was not found.
                     const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                     // Tested first, since an aborted reply would otherwise be reported as a plain
                     // cancelled operation.
                     if (*timedOut) {
                       done(QStringLiteral("The feedback request got no answer within %1 ms").arg(overallMs));
                     } else if (!statusValue.isValid()) {
                       done(QStringLiteral("The feedback request failed: ") + reply->errorString());
                     } else if (const int status = statusValue.toInt();
                                status == 200 || status == 201 || status == 202) {
                       appLogger().info("Direct feedback submission succeeded with status " +
                                        std::to_string(status) + " and event ID: " + eventId.toStdString());
                       done(std::nullopt);
                     } else {
                       // A status such as 500 also sets a network error on the reply, but the
                       // valid status leads here, so the server's own text is reported. `status`
                       // is still in scope from the condition above.
                       done(QStringLiteral("Server returned status code %1: %2")
                                .arg(status)
                                .arg(QString::fromUtf8(reply->readAll())));
                     }
                   });
}

}  // namespace qv
