/*
 * Hooks the engine's object creation, then the created window's frame swaps, to print the resident
 * memory once and queue a quit. Nothing is connected when the environment variable is unset or
 * empty.
 */
#include "runner/first_frame_report.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>

namespace qv {
namespace {

long residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    // A line such as "VmRSS:   51234 kB" loses its six-character label, is trimmed and split at
    // the space, which gives 51234.
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

}  // namespace

void exitAfterFirstFrameIfAsked(QQmlApplicationEngine& engine) {
  if (qEnvironmentVariableIsEmpty("QUORVEL_EXIT_AFTER_FIRST_FRAME")) return;
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject* object) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) return;
    // Emitted on the render thread when there is one: report there, quit on the UI thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
          // Each later frame swap runs this again; the flag is shared by all calls, so the
          // exchange lets only the first one print and quit.
          static std::atomic_bool reported = false;
          if (reported.exchange(true)) return;
          std::printf("first_frame rss_kib=%ld\n", residentKib());
          std::fflush(stdout);
          QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                    Qt::QueuedConnection);
        },
        Qt::DirectConnection);
  });
}

}  // namespace qv
