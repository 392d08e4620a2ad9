#pragma once

#include <exception>

namespace qv {

// The app's handler of every error that no one else handles (start-up, controllers after their
// observer, stream listeners, detached tasks): logs it at level error with the error attached, and
// the app keeps running. It reports nothing to the crash-report service.
void onUncaughtError(std::exception_ptr error);

// Makes onUncaughtError the process-wide uncaught-error handler.
void installUncaughtErrorHandler();

}  // namespace qv
