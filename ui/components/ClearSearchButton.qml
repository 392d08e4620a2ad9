import QtQuick
import QtQuick.Controls
import Quorvel.Ui
import Quorvel.L10n

// The x-mark that clears a search field.
AbstractButton {
    id: button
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
    ToolTip.visible: (hovered || visualFocus)
    ToolTip.text: L10n.clearSearch
    ToolTip.delay: 600
}
