/*
 * Passes controller errors and their tags to the crash reporter, asking on each call whether
 * reporting is enabled.
 */
#include "session/controller_error_reporter.h"

#include "platform/crashreport/crash_reporter.h"

namespace qv {

void CrashReporterErrorReporter::report(const std::exception_ptr& error, const Tags& tags) {
  if (reporter_.isEnabled()) reporter_.captureException(error, tags);
}

}  // namespace qv
