import QtQuick
import QtQuick.Controls
import Quorvel.Shell

// A borderless icon button of the page bar.
AbstractButton {
    id: button
    property string iconName
    property color iconColor: Qt.rgba(AppTheme.onSurface.r, AppTheme.onSurface.g, AppTheme.onSurface.b, 0.68)
    property real iconSize: AppTheme.responsiveSize(18)

    implicitWidth: AppTheme.responsiveSize(40)
    implicitHeight: AppTheme.responsiveSize(40)
    padding: AppTheme.responsiveSize(4)

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.rgba(AppTheme.onSurface.r, AppTheme.onSurface.g, AppTheme.onSurface.b, 0.12)
                              : button.hovered ? Qt.rgba(AppTheme.onSurface.r, AppTheme.onSurface.g, AppTheme.onSurface.b, 0.06)
                                               : "transparent"
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
            color: button.iconColor
        }
    }
}
