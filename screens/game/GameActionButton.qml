import QtQuick
import QtQuick.Controls
import Quorvel.Shell
import Quorvel.Components

// An icon key of a game pad: its label is the tooltip and accessible name; a disabled key ignores
// taps; `highlighted` gives the pressed look (a keyboard flash).
Rectangle {
    id: key
    property string icon
    property string label
    property color iconColor: AppTheme.onSurface
    property real iconSize: 30
    property bool disabled: false
    property bool highlighted: false
    property bool flat: false
    signal tapped()
    signal longPressed()

    radius: 12
    color: flat ? "transparent"
                : (highlighted || area.pressed ? AppTheme.withAlpha(AppTheme.primary, 0.3) : AppTheme.surfaceContainerHigh)
    opacity: disabled ? 0.38 : 1
    Accessible.role: Accessible.Button
    Accessible.name: label

    AppIcon {
        anchors.centerIn: parent
        name: key.icon
        size: key.iconSize
        color: key.iconColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !key.disabled
        hoverEnabled: true
        onClicked: key.tapped()
        onPressAndHold: key.longPressed()
        ToolTip.visible: containsMouse && key.label !== ""
        ToolTip.delay: 600
        ToolTip.text: key.label
    }
}
