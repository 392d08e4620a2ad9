#pragma once

#include <memory>

class QSocketNotifier;

namespace qv {

// Turns SIGTERM into a clean quit of the Qt event loop, so the app unwinds normally (settings
// written, services dropped). The signal handler only writes one byte to a pipe; the quit happens
// on the event loop. One instance per process, created after the application object.
class TerminationSignal {
 public:
  TerminationSignal();
  ~TerminationSignal();
  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qv
