#pragma once

#include <QString>
#include <QStringList>

namespace qv::crashreport {

// Severity of an event, and the threshold of the client's own diagnostic messages.
enum class CrashReportLevel { debug, info, warning, error, fatal };

// What the crash-report client is started with. An empty DSN switches reporting off.
struct CrashReportOptions {
  QString dsn;
  QString environment;
  QString release;
  QString dist;
  double sampleRate = 1.0;                   // share of error events sent
  double tracesSampleRate = 0.0;             // kept for the record: transactions are not built
  bool sendDefaultPii = false;               // lets the service record the sender's address
  QStringList inAppIncludes;                 // code packages whose stack frames are the app's own
  bool considerInAppFramesByDefault = true;  // off: frames of any other package are not the app's
  bool debug = false;                        // the client logs its own diagnostics ...
  CrashReportLevel diagnosticLevel = CrashReportLevel::warning;  // ... from this level up
};

// The app's options: the configured DSN, environment "production", the release
// "com.kestrova.quorvel@<version>+<build>", dist = the build number, every event and transaction
// sampled, personal data sent, frames of the "quorvel" package (and only those) the app's own,
// diagnostics from warning up, debug off.
void configureCrashReporting(CrashReportOptions& options);

// The text form of a level as the protocol writes it ("warning", "error", ...).
QString levelName(CrashReportLevel level);

}  // namespace qv::crashreport
