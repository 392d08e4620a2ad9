#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "platform/analytics/analytics_options.h"

class QNetworkAccessManager;

namespace qv::analytics {

// A parameter value is a text or an integer.
using AnalyticsValue = std::variant<QString, qint64>;
struct AnalyticsParameter {
  QString name;
  AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The usage-analytics client. Events need an app (initializeApp) and enabled collection,
// otherwise they are dropped. With an endpoint each event is posted at once as JSON
// {"client_id", "user_properties", "events": [{"name", "params"}]}, the key as query item
// "api_secret"; without one it is only logged at info. A client id is made per process, so
// nothing identifies the machine. UI thread only. The operations are virtual so that start-up
// can be tested with a recording fake.
class AnalyticsClient : public QObject {
  Q_OBJECT

 public:
  explicit AnalyticsClient(QObject* parent = nullptr);
  ~AnalyticsClient() override;

  virtual bool hasApp() const;
  // Throws AnalyticsError "duplicate-app" when an app with another API key or storage bucket
  // exists; the same options again are accepted.
  virtual void initializeApp(const AnalyticsOptions& options);
  virtual void setCollectionEnabled(bool enabled);
  virtual void logEvent(const QString& name, const AnalyticsParameters& parameters);
  virtual void logAppOpen();
  virtual void logScreenView(const QString& screenName);
  // Kept for the rest of the run and sent with every later event.
  virtual void setUserProperty(const QString& name, const QString& value);

  bool isCollectionEnabled() const { return collectionEnabled_; }

 signals:
  void eventSent(const QString& name);
  void eventFailed(const QString& name, const QString& reason);

 private:
  void post(const QString& name, const AnalyticsParameters& parameters);

  std::optional<AnalyticsOptions> app_;
  bool collectionEnabled_ = true;
  QMap<QString, QString> userProperties_;
  QString clientId_;
  QNetworkAccessManager* network_;
};

}  // namespace qv::analytics
