#include "runner/termination_signal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace qv {
namespace {

int pipeEnds[2] = {-1, -1};

extern "C" void onTerminate(int) {
  // Only async-signal-safe calls here; a full pipe already holds a pending quit. errno is put back,
  // since the interrupted code may be about to read it.
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(pipeEnds[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignal::TerminationSignal() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
    throw std::runtime_error("cannot create the termination signal pipe");
  }
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
    char buffer[16];
    while (::read(pipeEnds[1], buffer, sizeof buffer) > 0) {
    }
    QCoreApplication::quit();
  });

  struct sigaction action = {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
  std::signal(SIGTERM, SIG_DFL);
  notifier_.reset();
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

}  // namespace qv
