#include "platform/crashreport/crash_report_options.h"

#include "config/app_config.h"

namespace qv::crashreport {

void configureCrashReporting(CrashReportOptions& options) {
  const QString build = QString::number(config::kBuildNumber);
  options.dsn = QString::fromUtf8(config::kCrashReportDsn);
  options.sendDefaultPii = true;
  options.sampleRate = 1.0;
  options.tracesSampleRate = 1.0;
  options.environment = QStringLiteral("production");
  options.release = QStringLiteral("com.kestrova.quorvel@") + QString::fromUtf8(config::kAppVersion) +
                    QLatin1Char('+') + build;
  options.dist = build;
  options.inAppIncludes = {QStringLiteral("quorvel")};
  options.considerInAppFramesByDefault = false;
  options.diagnosticLevel = CrashReportLevel::warning;
  options.debug = false;
}

QString levelName(CrashReportLevel level) {
  switch (level) {
    case CrashReportLevel::debug:
      return QStringLiteral("debug");
    case CrashReportLevel::info:
      return QStringLiteral("info");
    case CrashReportLevel::warning:
      return QStringLiteral("warning");
    case CrashReportLevel::error:
      return QStringLiteral("error");
    case CrashReportLevel::fatal:
      return QStringLiteral("fatal");
  }
  return QStringLiteral("error");
}

}  // namespace qv::crashreport
