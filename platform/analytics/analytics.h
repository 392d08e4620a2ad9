#pragma once

#include <QString>

#include "platform/analytics/analytics_client.h"

namespace qv::analytics {

// The process-wide client that logAnalyticsEvent uses; start-up installs it. The caller keeps
// ownership; a client uninstalls itself when destroyed. nullptr uninstalls. UI thread only.
void setAnalyticsClient(AnalyticsClient* client);
AnalyticsClient* analyticsClient();

// True when a client is installed and has an app.
bool isAnalyticsAvailable();

// Sends one event when analytics is available, else does nothing. Never fails and never waits
// for the service.
void logAnalyticsEvent(const QString& name, const AnalyticsParameters& parameters = {});

// Start-up's analytics step: makes the default app when the client has none, enables
// collection and sends "app_open". An AnalyticsError "duplicate-app" is ignored; an
// AnalyticsError with another code propagates; any other failure is logged as a warning.
void initAnalytics(AnalyticsClient& client, const AnalyticsOptions& options);

}  // namespace qv::analytics
