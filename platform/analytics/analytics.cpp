/*
 * Keeps the one process-wide client pointer and sends events through it. initAnalytics prepares
 * the client it is given but does not install it; setAnalyticsClient does that, and without an
 * installed client events are dropped.
 */
#include "platform/analytics/analytics.h"

#include <exception>

#include "platform/logging/app_logger.h"

namespace qv::analytics {
namespace {

// Returns the pointer by reference so that the setter can assign through it.
AnalyticsClient*& installedClient() {
  static AnalyticsClient* client = nullptr;
  return client;
}

}  // namespace

void setAnalyticsClient(AnalyticsClient* client) { installedClient() = client; }

AnalyticsClient* analyticsClient() { return installedClient(); }

bool isAnalyticsAvailable() {
  AnalyticsClient* client = installedClient();
  return client && client->hasApp();
}

void logAnalyticsEvent(const QString& name, const AnalyticsParameters& parameters) {
  if (!isAnalyticsAvailable()) return;
  installedClient()->logEvent(name, parameters);
}

void initAnalytics(AnalyticsClient& client, const AnalyticsOptions& options) {
  try {
    if (!client.hasApp()) client.initializeApp(options);
    client.setCollectionEnabled(true);
    client.logAppOpen();
  } catch (const AnalyticsError& error) {
    // AnalyticsError is itself a std::exception, so its handler must come first, or other codes
    // would be logged instead of rethrown.
    if (error.code() != QLatin1String("duplicate-app")) throw;
  } catch (const std::exception& error) {
    appLogger().warning(std::string("Analytics initialization skipped or failed: ") + error.what());
  }
}

}  // namespace qv::analytics
