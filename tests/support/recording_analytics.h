#pragma once

#include <QStringList>
#include <variant>

#include "platform/analytics/analytics.h"

namespace qv::testing {

// Keeps every event sent as "name(parameter=value,...)", its parameters in the order given.
class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  bool hasApp() const override { return true; }
  void logEvent(const QString& name, const analytics::AnalyticsParameters& parameters) override {
    QStringList shown;
    for (const analytics::AnalyticsParameter& parameter : parameters) {
      const QString value = std::holds_alternative<QString>(parameter.value)
                                ? std::get<QString>(parameter.value)
                                : QString::number(std::get<qint64>(parameter.value));
      shown << parameter.name + "=" + value;
    }
    events << name + "(" + shown.join(',') + ")";
  }
  QStringList events;
};

// Sends the app's events to `recording` while it lives, and to the client before it afterwards.
class RecordedAnalytics {
 public:
  explicit RecordedAnalytics(RecordingAnalytics& recording) : before_(analytics::analyticsClient()) {
    analytics::setAnalyticsClient(&recording);
  }
  ~RecordedAnalytics() { analytics::setAnalyticsClient(before_); }
  RecordedAnalytics(const RecordedAnalytics&) = delete;
  RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

 private:
  analytics::AnalyticsClient* before_;
};

}  // namespace qv::testing
