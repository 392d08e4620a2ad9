/*
 * Builds the analytics options from configured constants; fields not set here stay empty.
 */
#include "platform/analytics/analytics_options.h"

#include "config/app_config.h"

namespace qv::analytics {

AnalyticsOptions analyticsOptions() {
  AnalyticsOptions options;
  options.apiKey = QString::fromUtf8(config::kAnalyticsApiKey);
  options.bundleId = QStringLiteral("com.kestrova.quorvel");
  const QString endpoint = QString::fromUtf8(config::kAnalyticsEndpoint);
  // Otherwise the URL stays invalid and the client only logs events.
  if (!endpoint.isEmpty()) options.endpoint = QUrl(endpoint);
  return options;
}

}  // namespace qv::analytics
