// The app's host as runner/main.cpp makes it (the main window, SIGTERM handling, the event loop),
// with one more step: once the start has failed on a damaged store, the failure page's "Recover
// games" is pressed, and when the recovery has done the share given by the first argument (0 to 1)
// the host sends itself SIGTERM. What a player's app meets when it is told to quit mid-recovery.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/shell/app_shell.h"
#include "runner/host_application.h"
#include "runner/main_window.h"
#include "runner/termination_signal.h"

int main(int argc, char* argv[]) {
  qv::prepareHostApplication();
  QApplication application(argc, argv);
  qv::nameHostApplication();
  const double killAt = argc > 1 ? std::atof(argv[1]) : 0.0;

  qv::TerminationSignal termination;
  qv::MainWindow window;
  if (!window.start()) return 1;
  auto* poll = new QTimer(&application);
  QObject::connect(poll, &QTimer::timeout, [poll, killAt] {
    qv::AppShell* shell = qv::AppShell::current();
    if (shell == nullptr) return;
    if (!shell->isRecoveringStore() && shell->isStoreDamaged() && !shell->hasRecoveryFailed()) {
      shell->recoverStore();
      std::printf("recovering\n");
      std::fflush(stdout);
    } else if (shell->isRecoveringStore() && shell->recoveryProgress() >= killAt) {
      poll->stop();
      std::printf("terminating at %.3f\n", shell->recoveryProgress());
      std::fflush(stdout);
      ::kill(::getpid(), SIGTERM);
    } else if (shell->isStarted()) {
      poll->stop();
      std::printf("recovered before the signal\n");
      std::fflush(stdout);
      ::kill(::getpid(), SIGTERM);
    }
  });
  poll->start(1);
  return QApplication::exec();
}
