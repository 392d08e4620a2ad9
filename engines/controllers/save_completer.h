#pragma once

#include <QFuture>
#include <QPromise>

namespace qv {

// The answer to a save request: true once the game and its statistics are stored, false when the
// save failed. Completed once; later completions are ignored. UI thread only.
class SaveCompleter {
 public:
  SaveCompleter();
  QFuture<bool> future() { return promise_.future(); }
  bool isCompleted() const { return completed_; }
  void complete(bool saved);

 private:
  QPromise<bool> promise_;
  bool completed_ = false;
};

}  // namespace qv
