/*
 * Runs posted tasks one at a time, in order, on a single thread that the first post starts.
 */
#include "platform/objectstore/store_internal.h"

namespace qv::objectstore {

void Store::post(std::function<void()> task) {
  std::lock_guard lock(impl_->workerMutex);
  if (impl_->workerStop) throw StateError("The store is closing");
  if (!impl_->worker.joinable()) {
    impl_->worker = std::thread([impl = impl_.get()] {
      std::unique_lock guard(impl->workerMutex);
      for (;;) {
        impl->workerCv.wait(guard, [&] { return impl->workerStop || !impl->workerQueue.empty(); });
        // A stop ends the thread only once the queue is empty, so tasks already accepted still
        // run.
        if (impl->workerQueue.empty()) return;
        auto next = std::move(impl->workerQueue.front());
        impl->workerQueue.pop_front();
        // Unlocked while the task runs, so it can itself call post.
        guard.unlock();
        next();
        guard.lock();
      }
    });
  }
  impl_->workerQueue.push_back(std::move(task));
  impl_->workerCv.notify_one();
}

}  // namespace qv::objectstore
