#pragma once

#include <QStringList>
#include <variant>

#include "platform/analytics/analytics.h"

namespace qv::testing {

// Keeps every event sent as "name(parameter=value)", with its first parameter.
class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  bool hasApp() const override { return true; }
  void logEvent(const QString& name, const analytics::AnalyticsParameters& parameters) override {
    events << name + "(" + parameters.at(0).name + "=" + std::get<QString>(parameters.at(0).value) + ")";
  }
  QStringList events;
};

}  // namespace qv::testing
