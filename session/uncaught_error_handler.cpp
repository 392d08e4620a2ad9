/*
 * Sends uncaught errors to the app log by registering one logging function as the process-wide
 * handler.
 */
#include "session/uncaught_error_handler.h"

#include "platform/controller/uncaught_error.h"
#include "platform/logging/app_logger.h"

namespace qv {

void onUncaughtError(std::exception_ptr error) { appLogger().error("Uncaught error", error); }

void installUncaughtErrorHandler() { setUncaughtErrorHandler(onUncaughtError); }

}  // namespace qv
