#pragma once

#include <exception>
#include <functional>
#include <string>

namespace qv {

// The one place that errors of asynchronous work end up when nobody else takes them: failed
// controller handlers (after the controller observer), failing stream listeners, failing scheduled
// callbacks and detached tasks. The app installs its handler at start-up; until then errors go to
// Qt's critical message output. UI thread only.
using UncaughtErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler (an empty one restores the default).
void setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Hands an error to the handler. Never throws: a throwing handler is itself reported to Qt's output.
void reportUncaughtError(std::exception_ptr error) noexcept;

// The text of an error: what() of a std::exception, otherwise a fixed description.
std::string describeError(const std::exception_ptr& error);

}  // namespace qv
