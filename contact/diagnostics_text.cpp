/*
 * Builds one string from a system block between dashed rules, then optionally the replay log's
 * text and its JSON. A std::exception thrown on the way is logged, and a short failure message is
 * returned instead.
 */
#include "contact/diagnostics_text.h"

#include <exception>
#include <string>

#include "platform/logging/app_logger.h"
#include "session/game_replay_log.h"

namespace qv {

QString buildDiagnosticsText(const SystemInfo& system, const GameReplayLog& log, bool includeGame,
                             DateTime now) {
  const QString rule = QString(34, QLatin1Char('-'));
  try {
    // The time is converted with toUtc() before formatting because the literal " UTC" is appended
    // whatever zone `now` carries.
    QString text = rule + QStringLiteral("\nDIAGNOSTIC LOGS (System Info)\n") + rule +
                   QStringLiteral("\nApp Name: ") + system.appName + QStringLiteral("\nVersion: ") +
                   system.version + QStringLiteral(" (") + system.buildNumber +
                   QStringLiteral(")\nOS: linux (") + system.osVersion + QStringLiteral(")\nDevice: ") +
                   system.deviceText + QStringLiteral("\nUser UDID: Unknown UDID\nDate/Time: ") +
                   QString::fromStdString(now.toUtc().toIso8601()) + QStringLiteral(" UTC\n") + rule +
                   QLatin1Char('\n');
    if (includeGame && log.isRecent()) {
      text += QLatin1Char('\n') + QString::fromStdString(log.toDiagnosticText()) + QLatin1Char('\n');
      // Without JSON, its heading and closing rule are left out too, but the journal text above
      // stays.
      if (const auto json = log.toPrettyJson()) {
        text += QStringLiteral("\n--- GAME REPLAY STATE (JSON) ---\n") + QString::fromStdString(*json) +
                QLatin1Char('\n') + QString(32, QLatin1Char('-')) + QLatin1Char('\n');
      }
    }
    return text;
  } catch (const std::exception& error) {
    appLogger().error("Failed to gather diagnostic info", std::current_exception());
    // `text` is local to the try block, so whatever was gathered before the throw is dropped.
    return QStringLiteral("\nFailed to gather diagnostic info: ") + QString::fromUtf8(error.what()) +
           QLatin1Char('\n');
  }
}

}  // namespace qv
