/*
 * Turns a plain status index into a checked NotificationStatus, and maps each kind to its toast
 * colour and icon name.
 */
#include "ui/notification_status.h"

namespace qv {

std::optional<NotificationStatus> notificationStatusFromIndex(int index) {
  // The bound relies on error being the last enumerator: 3 gives error, while 4 and -1 give
  // nullopt.
  if (index < 0 || index > int(NotificationStatus::error)) return std::nullopt;
  return static_cast<NotificationStatus>(index);
}

QRgb notificationColor(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::info:
      return 0xFF90CAF9;
    case NotificationStatus::success:
      return 0xFF81C784;
    case NotificationStatus::warning:
      return 0xFFFFB74D;
    case NotificationStatus::error:
      return 0xFFE57373;
  }
  // Reached only by a value outside the enum, which then looks like info.
  return 0xFF90CAF9;
}

QString notificationIcon(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::info:
      return QStringLiteral("info");
    case NotificationStatus::success:
      return QStringLiteral("checkCircle");
    case NotificationStatus::warning:
      return QStringLiteral("warning");
    case NotificationStatus::error:
      return QStringLiteral("errorCircle");
  }
  return QStringLiteral("info");
}

}  // namespace qv
