#include "platform/controller/task_runner.h"

#include <stdexcept>
#include <utility>

#include "platform/controller/uncaught_error.h"

namespace qv {

TaskRunner::TaskRunner(std::shared_ptr<Scheduler> scheduler)
    : scheduler_(scheduler ? std::move(scheduler) : defaultScheduler()) {}

TaskRunner::~TaskRunner() {
  disposeWait();
  destroyFrame();
}

void TaskRunner::begin(Task<> task) {
  task_ = std::move(task);
  if (!task_.valid()) {
    finished_ = true;
    onFinished(nullptr);
    return;
  }
  task_.handle().promise().context = this;
  drive(task_.handle());
}

void TaskRunner::cancel() {
  if (cancelled_ || finished_) return;
  cancelled_ = true;
  disposeWait();
  if (!running_) destroyFrame();
}

std::uint64_t TaskRunner::park(std::coroutine_handle<> handle) {
  parked_ = handle;
  disposer_ = nullptr;
  return ++ticket_;
}

void TaskRunner::setDisposer(std::function<void()> disposer) {
  if (cancelled_) {
    if (disposer) disposer();
    return;
  }
  disposer_ = std::move(disposer);
}

void TaskRunner::wake(std::uint64_t ticket) {
  if (cancelled_ || finished_ || ticket != ticket_ || !parked_) return;
  auto handle = std::exchange(parked_, {});
  disposeWait();
  drive(handle);
}

void TaskRunner::drive(std::coroutine_handle<> handle) {
  auto keepAlive = shared_from_this();
  running_ = true;
  handle.resume();
  running_ = false;
  if (cancelled_) {
    destroyFrame();
    return;
  }
  auto root = task_.handle();
  if (root.done()) {
    auto error = root.promise().error;
    destroyFrame();
    finished_ = true;
    onFinished(error);
  } else if (!parked_) {
    destroyFrame();
    finished_ = true;
    onFinished(std::make_exception_ptr(
        std::logic_error("a task suspended on something that is not a wait of its runner")));
  }
}

void TaskRunner::disposeWait() {
  parked_ = {};
  if (auto disposer = std::exchange(disposer_, {})) disposer();
}

void TaskRunner::destroyFrame() { task_.reset(); }

namespace {

class DetachedRun final : public TaskRunner {
 public:
  using TaskRunner::TaskRunner;
  std::shared_ptr<DetachedRun> self;

 protected:
  void onFinished(std::exception_ptr error) override {
    if (error) reportUncaughtError(error);
    self.reset();
  }
};

}  // namespace

void spawn(Task<> task, std::shared_ptr<Scheduler> scheduler) {
  auto run = std::make_shared<DetachedRun>(std::move(scheduler));
  run->self = run;
  run->begin(std::move(task));
}

}  // namespace qv
