#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "contact/contact_topic.h"
#include "contact/system_info.h"
#include "domain/value/date_time.h"

class QNetworkAccessManager;

namespace qv {

class GameReplayLog;

// Where feedback events go: the feedback project's store endpoint and its public key.
struct FeedbackEndpoint {
  QString endpoint;  // scheme://host[:port]/api/<project>/store/
  QString publicKey;
};

// The endpoint of a feedback DSN ("https://<32 lower-case hex digits>@host[:port]/<project>"), or
// nothing when the DSN is not usable: not https (http is accepted for loopback hosts only), no key
// of that form, no host or no project. A refusal is logged without the DSN.
std::optional<FeedbackEndpoint> parseFeedbackDsn(const QString& dsn);

// One feedback event as the user sent it, with the facts that stamp it.
struct FeedbackEvent {
  QString eventId;     // 32 lower-case hex digits
  DateTime timestamp;  // sent as UTC
  ContactTopic topic = ContactTopic::generalFeedback;
  QString email;
  QString message;
  bool includeDiagnostics = true;
  SystemInfo system;
};

// The event's JSON body, members in their fixed order. The game diagnostics go in only with
// diagnostics on, a bug report and a recent log.
QByteArray feedbackEventBody(const FeedbackEvent& event, const GameReplayLog& log);

// A new event id: a random UUID's 32 hex digits.
QString newFeedbackEventId();

struct FeedbackTimeouts {
  std::chrono::milliseconds connect{10'000};  // nothing received for this long ends the request
  std::chrono::milliseconds overall{30'000};  // a server that never finishes its answer
};

// Posts the event to the endpoint and calls `done` once, on the manager's thread, with nothing on
// status 200, 201 or 202 and the error text otherwise ("Server returned status code 500: <body>",
// a network error or a time-out). The reply is released in every case.
void sendFeedbackEvent(QNetworkAccessManager& network, const FeedbackEndpoint& endpoint,
                       const FeedbackEvent& event, const GameReplayLog& log,
                       std::function<void(std::optional<QString> error)> done,
                       FeedbackTimeouts timeouts = {});

}  // namespace qv
