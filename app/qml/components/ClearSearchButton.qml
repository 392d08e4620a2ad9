import QtQuick
import QtQuick.Controls
import Quorvel.Shell

// The x-mark that clears a search field.
AbstractButton {
    implicitWidth: AppTheme.responsiveSize(16) + 8
    implicitHeight: implicitWidth
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: "close"
            size: AppTheme.responsiveSize(16)
            color: AppTheme.onSurfaceVariant
        }
    }
    background: null
}
