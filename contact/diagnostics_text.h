#pragma once

#include <QString>

#include "contact/system_info.h"
#include "domain/value/date_time.h"

namespace qv {

class GameReplayLog;

// The plain-text diagnostics block of the mail draft: the system block stamped with `now` (sent as
// UTC) and, with `includeGame` and a recent log, the match journal and its JSON state. Never fails.
QString buildDiagnosticsText(const SystemInfo& system, const GameReplayLog& log, bool includeGame,
                             DateTime now);

}  // namespace qv
