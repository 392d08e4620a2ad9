#pragma once

#include <QtQml/qqmlregistration.h>

#include <QJSValue>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/controller/scheduler.h"

namespace qv {

// Runs only the last of a burst of actions, 400 ms after the burst ends: each run() cancels the
// pending action. Belongs to one screen; a pending action dies with it. UI thread only.
class Debouncer : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  static constexpr std::chrono::milliseconds kDelay{400};

  explicit Debouncer(QObject* parent = nullptr) : Debouncer(nullptr, parent) {}
  explicit Debouncer(std::shared_ptr<Scheduler> scheduler, QObject* parent = nullptr);
  ~Debouncer() override;

  void run(std::function<void()> action);
  Q_INVOKABLE void run(const QJSValue& action);

 private:
  std::shared_ptr<Scheduler> scheduler_;
  Scheduler::TimerId pending_ = 0;
};

// The number stepper's buttons on the field's text: plus gives n + 1 and minus n - 1 but never
// below 1, where n is the text read as a decimal number, or 1 when it is not one.
QString stepperIncrement(const QString& text);
QString stepperDecrement(const QString& text);

}  // namespace qv
