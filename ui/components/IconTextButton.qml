import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A small round raised button with an icon and a tooltip (no visible label); square on wide
// windows.
RoundButton {
    id: button
    property string iconName
    property color color: AppTheme.primary
    property string tooltip

    padding: 0
    implicitWidth: AppTheme.wide ? AppTheme.responsiveSize(46, 1.15) : AppTheme.responsiveSize(17.5, 1.15) + 16
    implicitHeight: implicitWidth
    HoverToolTip {
        hovered: button.hovered
        shown: button.visualFocus
        text: button.tooltip
        wait: 0
    }

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? Qt.darker(button.color, 1.15) : button.color
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: AppTheme.responsiveSize(17.5, 1.15)
            color: AppTheme.onPrimaryContainer
        }
    }
}
