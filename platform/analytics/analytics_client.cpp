/*
 * Delivers usage events for one app. The app-open and screen-view calls go through logEvent, which
 * drops the event, posts it to the endpoint or writes it to the log. Posting returns at once, and
 * the outcome arrives later as eventSent or eventFailed.
 */
#include "platform/analytics/analytics_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QUuid>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"
#include "platform/logging/app_logger.h"

namespace qv::analytics {
namespace {

// Ten seconds without transferred data abort the request, which then ends in eventFailed.
constexpr int kSendTimeoutMs = 10000;

QString textOf(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  return QString::number(std::get<qint64>(value));
}

// Integers stay JSON numbers: a parameter legs of 3 is sent as 3, not as the text "3".
QJsonValue jsonOf(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  return std::get<qint64>(value);
}

}  // namespace

// The random id stays the same for the life of this object, so its events can be grouped. The
// network manager is a child and is deleted with the client.
AnalyticsClient::AnalyticsClient(QObject* parent)
    : QObject(parent),
      clientId_(QUuid::createUuid().toString(QUuid::Id128)),
      network_(new QNetworkAccessManager(this)) {}

AnalyticsClient::~AnalyticsClient() {
  // Clears the process-wide pointer only if it still points here, so destroying an older client
  // leaves a newer one installed.
  if (analyticsClient() == this) setAnalyticsClient(nullptr);
}

bool AnalyticsClient::hasApp() const { return app_.has_value(); }

void AnalyticsClient::initializeApp(const AnalyticsOptions& options) {
  if (app_) {
    // Only the key and the bucket are compared. On a match the first options stay, so a different
    // endpoint in the second call has no effect.
    if (app_->apiKey == options.apiKey && app_->storageBucket == options.storageBucket) return;
    throw AnalyticsError(QStringLiteral("duplicate-app"),
                         "the default analytics app already exists with other options");
  }
  app_ = options;
}

void AnalyticsClient::setCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void AnalyticsClient::logEvent(const QString& name, const AnalyticsParameters& parameters) {
  if (!app_ || !collectionEnabled_) return;
  if (app_->endpoint.isValid() && !app_->endpoint.isEmpty()) {
    post(name, parameters);
    return;
  }
  // The log line has one name=value pair per parameter, for example "Analytics event started_game
  // points=501".
  QString line = QStringLiteral("Analytics event ") + name;
  for (const AnalyticsParameter& parameter : parameters) {
    line += QLatin1Char(' ') + parameter.name + QLatin1Char('=') + textOf(parameter.value);
  }
  appLogger().info(line.toStdString());
}

void AnalyticsClient::logAppOpen() { logEvent(QString::fromLatin1(kAppOpen), {}); }

void AnalyticsClient::logScreenView(const QString& screenName) {
  if (screenName.isEmpty()) return;
  logEvent(QString::fromLatin1(kScreenView), {{QString::fromLatin1(kScreenNameParameter), screenName}});
}

void AnalyticsClient::setUserProperty(const QString& name, const QString& value) {
  // Without an app the property is dropped, not kept for later, so initializeApp has to come
  // first. Disabled collection does not stop it from being stored.
  if (!app_) return;
  userProperties_.insert(name, value);
  if (!app_->endpoint.isValid() || app_->endpoint.isEmpty()) {
    appLogger().info(QStringLiteral("Analytics user property %1=%2").arg(name, value).toStdString());
  }
}

void AnalyticsClient::post(const QString& name, const AnalyticsParameters& parameters) {
  QJsonObject params;
  for (const AnalyticsParameter& parameter : parameters)
    params.insert(parameter.name, jsonOf(parameter.value));
  QJsonObject properties;
  for (auto it = userProperties_.cbegin(); it != userProperties_.cend(); ++it) {
    // Each property is wrapped in an object of its own, as in {"active_game_type": {"value":
    // "x01"}}.
    properties.insert(it.key(), QJsonObject{{QStringLiteral("value"), it.value()}});
  }
  QJsonObject body{{QStringLiteral("client_id"), clientId_},
                   {QStringLiteral("events"), QJsonArray{QJsonObject{{QStringLiteral("name"), name},
                                                                     {QStringLiteral("params"), params}}}}};
  if (!properties.isEmpty()) body.insert(QStringLiteral("user_properties"), properties);

  QUrl url = app_->endpoint;
  if (!app_->apiKey.isEmpty()) {
    // Starts from the endpoint's own query, so items already there are kept beside the key.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("api_secret"), app_->apiKey);
    url.setQuery(query);
  }
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  request.setTransferTimeout(kSendTimeoutMs);
  QNetworkReply* reply = network_->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
  // With this as context the handler is not called once the client is destroyed. The name is
  // captured by copy because the caller's string may be gone by then.
  connect(reply, &QNetworkReply::finished, this, [this, reply, name] {
    // Deletion is deferred because the reply is still emitting its signal here.
    reply->deleteLater();
    // Without an HTTP answer the attribute is empty and toInt gives 0, which selects the network
    // error text below; a 404 gives "HTTP status 404".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
      Q_EMIT eventSent(name);
      return;
    }
    // Not the reply's error text: it names the address, which carries the key.
    const QString reason = status != 0 ? QStringLiteral("HTTP status %1").arg(status)
                                       : QStringLiteral("network error %1").arg(int(reply->error()));
    appLogger().warning(
        QStringLiteral("Analytics event %1 was not delivered: %2").arg(name, reason).toStdString());
    Q_EMIT eventFailed(name, reason);
  });
}

}  // namespace qv::analytics
