import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A borderless icon button of the page bar; its tooltip names what it does, beside it in the bar
// (towards the page's middle), clear of the page's content below.
AbstractButton {
    id: button
    property string iconName
    property string toolTip
    property color iconColor: AppTheme.withAlpha(AppTheme.onSurface, 0.68)
    property real iconSize: AppTheme.responsiveSize(18)

    implicitWidth: AppTheme.responsiveSize(40)
    implicitHeight: AppTheme.responsiveSize(40)
    padding: AppTheme.responsiveSize(4)
    // Click and Tab focus it, as every AbstractButton on Linux: naming Qt.StrongFocus here would make
    // the first frame build the lookup table of all of Qt's enums.
    hoverEnabled: true
    AppToolTip {
        side: AppToolTip.End
        hovered: button.hovered
        shown: button.visualFocus
        text: button.toolTip
    }

    background: Rectangle {
        radius: width / 2
        color: button.pressed ? AppTheme.withAlpha(AppTheme.onSurface, 0.12)
                              : button.hovered || button.visualFocus ? AppTheme.withAlpha(AppTheme.onSurface, 0.06)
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
