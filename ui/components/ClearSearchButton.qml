import QtQuick
import QtQuick.Controls
import Quorvel.Ui
import Quorvel.L10n

// The x-mark that clears a search field, or with its own label another field (a name).
AbstractButton {
    id: button
    property string label: L10n.clearSearch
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
    HoverToolTip {
        hovered: button.hovered
        shown: button.visualFocus
        text: button.label
    }
    Accessible.name: button.label
}
