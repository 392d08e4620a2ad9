#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "platform/controller/scheduler.h"
#include "ui/notification_status.h"

namespace qv {

// The app's one floating status notice. A request while a toast is on screen is dropped, not
// queued; a toast closes after 3 seconds or at once through close(), and the next request is
// shown. The QML host draws it from these properties. UI thread only.
class StatusToast : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
  Q_PROPERTY(int status READ status NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(QColor color READ color NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kDuration{3000};

  explicit StatusToast(std::shared_ptr<Scheduler> scheduler = nullptr, QObject* parent = nullptr);
  ~StatusToast() override;

  // False when another toast is showing (or the status is unknown): nothing is shown then.
  Q_INVOKABLE bool show(int status, const QString& message);
  Q_INVOKABLE bool showError(const QString& message) { return show(int(NotificationStatus::error), message); }
  Q_INVOKABLE bool showSuccess(const QString& message) {
    return show(int(NotificationStatus::success), message);
  }
  Q_INVOKABLE bool showInfo(const QString& message) { return show(int(NotificationStatus::info), message); }
  Q_INVOKABLE void close();

  bool isVisible() const { return visible_; }
  int status() const { return int(status_); }
  QString message() const { return message_; }
  QColor color() const { return QColor::fromRgba(notificationColor(status_)); }
  QString icon() const { return notificationIcon(status_); }

 Q_SIGNALS:
  void changed();

 private:
  std::shared_ptr<Scheduler> scheduler_;
  bool visible_ = false;
  NotificationStatus status_ = NotificationStatus::info;
  QString message_;
  Scheduler::TimerId timer_ = 0;
};

}  // namespace qv
