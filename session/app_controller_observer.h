#pragma once

#include <memory>

#include "platform/controller/controller_observer.h"
#include "session/controller_error_reporter.h"

namespace qv {

class GameReplayLog;

// The app's global controller observer: records every state a game controller emits into the
// replay log (a match start opens a session) and reports every controller error with the tags
// "mechanism" = "controller" and "controller" = the controller's type name; errors a controller
// answered itself are reported too, tagged as handled. Recording never throws;
// errors are not swallowed here (the controller framework goes on to the uncaught-error handler).
// UI thread only.
class AppControllerObserver final : public ControllerObserver {
 public:
  // The tag word naming the controller facility; error reports are grouped by it, so it must never
  // change.
  static constexpr char kMechanism[] = "controller";

  AppControllerObserver(std::shared_ptr<GameReplayLog> log,
                        std::shared_ptr<ControllerErrorReporter> reporter);

  void onTransition(const ControllerBase& controller, const TransitionBase& transition) override;
  void onError(const ControllerBase& controller, std::exception_ptr error) override;
  // Reported like an error, with the tag "handled" = "yes".
  void onHandledError(const ControllerBase& controller, std::exception_ptr error) override;

 private:
  std::shared_ptr<GameReplayLog> log_;
  std::shared_ptr<ControllerErrorReporter> reporter_;
};

}  // namespace qv
