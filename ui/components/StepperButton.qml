import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A side button of the number stepper, rounded on its outer side only.
AbstractButton {
    id: button
    property string iconName
    property bool leftSide: true
    property string toolTip

    HoverToolTip {
        hovered: button.hovered
        shown: button.visualFocus
        text: button.toolTip
    }

    background: Item {
        clip: true
        Rectangle {
            x: button.leftSide ? 0 : -8
            width: parent.width + 8
            height: parent.height
            radius: 8
            color: button.pressed ? Qt.darker(AppTheme.primary, 1.15) : AppTheme.primary
        }
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: AppTheme.responsiveChoice(18, 20, 1.45)
            color: AppTheme.surface
        }
    }
}
