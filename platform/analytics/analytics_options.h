#pragma once

#include <QString>
#include <QUrl>
#include <stdexcept>

namespace qv::analytics {

// Options of the default analytics app. Without an endpoint, events are only logged.
struct AnalyticsOptions {
  QString apiKey;
  QString appId;
  QString senderId;
  QString projectId;
  QString storageBucket;
  QString bundleId;
  QUrl endpoint;
};

// The app's built-in options: the configured endpoint and key, bundle "com.kestrova.quorvel".
AnalyticsOptions analyticsOptions();

// A failure of the analytics client itself, with the client's error code
// (for example "duplicate-app").
class AnalyticsError : public std::runtime_error {
 public:
  AnalyticsError(QString code, const std::string& message)
      : std::runtime_error("[" + code.toStdString() + "] " + message), code_(std::move(code)) {}
  const QString& code() const { return code_; }

 private:
  QString code_;
};

}  // namespace qv::analytics
