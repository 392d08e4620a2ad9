#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/controller/scheduler.h"
#include "platform/controller/task.h"

namespace qv {

// Runs one root task: starts it, resumes it when its wait wakes it, and tells the subclass once it
// has run to its end. cancel() disposes the pending wait and destroys the frame (right away, or as
// soon as the frame returns control when cancel() is called from inside it). UI thread only.
class TaskRunner : public WaitContext {
 public:
  explicit TaskRunner(std::shared_ptr<Scheduler> scheduler);
  ~TaskRunner() override;

  // Runs `task` up to its first wait or its end. Must be owned by a shared_ptr.
  void begin(Task<> task);
  void cancel();
  bool isCancelled() const { return cancelled_; }
  bool isFinished() const { return finished_; }

  Scheduler& scheduler() override { return *scheduler_; }
  std::uint64_t park(std::coroutine_handle<> handle) override;
  void setDisposer(std::function<void()> disposer) override;
  void wake(std::uint64_t ticket) override;

 protected:
  // Called once when the task has run to its end; `error` is what it threw, if anything.
  virtual void onFinished(std::exception_ptr error) = 0;
  void destroyFrame();

 private:
  void drive(std::coroutine_handle<> handle);
  void disposeWait();

  std::shared_ptr<Scheduler> scheduler_;
  Task<> task_;
  std::uint64_t ticket_ = 0;
  std::coroutine_handle<> parked_;
  std::function<void()> disposer_;
  bool running_ = false;
  bool cancelled_ = false;
  bool finished_ = false;
};

// Starts `task` outside any controller; it keeps itself alive until its end, and an error it
// throws goes to the uncaught-error handler. For asynchronous sequences such as start-up.
void spawn(Task<> task, std::shared_ptr<Scheduler> scheduler = nullptr);

}  // namespace qv
