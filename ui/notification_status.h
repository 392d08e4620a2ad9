#pragma once

#include <QRgb>
#include <QString>
#include <optional>

namespace qv {

// The kind of a status toast.
enum class NotificationStatus { info, success, warning, error };

std::optional<NotificationStatus> notificationStatusFromIndex(int index);
// The kind's colour (0xAARRGGBB) and the name of its icon in the app's icon set.
QRgb notificationColor(NotificationStatus status);
QString notificationIcon(NotificationStatus status);

}  // namespace qv
