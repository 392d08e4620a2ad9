#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/controller/scheduler.h"
#include "platform/controller/subscription.h"

namespace qv {

// How one handler takes the events it matches.
enum class HandlerMode {
  concurrent,  // every event starts at once, beside the runs still waiting
  sequential,  // one run at a time, in arrival order; the next starts when the previous one, waits included,
               // is done
  dropping,    // an event that arrives while a run is still going is ignored
};

// What every controller has, whatever its state and events: a stable type name for the observer and
// error reports, and close(). See Controller for the rest. UI thread only.
class ControllerBase {
 public:
  ControllerBase(const ControllerBase&) = delete;
  ControllerBase& operator=(const ControllerBase&) = delete;
  virtual ~ControllerBase();

  // Stable, explicit name of the controller class ("X01GameController"); never a mangled name.
  virtual std::string_view typeName() const = 0;

  // Ends the controller for good: cancels its subscriptions, its pending waits and the events not
  // yet handled; afterwards nothing is handled or emitted and add() does nothing. A wait that
  // completes later resumes nothing. Safe to call more than once and from inside a handler.
  void close();
  bool isClosed() const { return closed_; }

 protected:
  explicit ControllerBase(std::shared_ptr<Scheduler> scheduler);

  // Holds a subscription of the controller (a bus, another controller) until close().
  void keep(Subscription subscription);
  // Hands a handler error to the observer, then to the uncaught-error handler.
  void reportError(const std::exception_ptr& error) const;
  // Hands an error the controller answered itself to the observer only.
  void reportHandledError(const std::exception_ptr& error) const;

  Scheduler& scheduler() const { return *scheduler_; }
  const std::shared_ptr<Scheduler>& sharedScheduler() const { return scheduler_; }

 private:
  virtual void stopRuns() = 0;

  std::shared_ptr<Scheduler> scheduler_;
  std::vector<Subscription> subscriptions_;
  bool closed_ = false;
};

}  // namespace qv
