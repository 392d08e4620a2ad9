import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// An icon key of a game pad or a sheet: its label is the tooltip and accessible name; a disabled key ignores
// taps; `highlighted` gives the pressed look (a keyboard flash). In a dialog or sheet it is a Tab
// stop (`tabStop`): focused, it shows its tooltip and the focus ring, and Space or Enter taps it.
Rectangle {
    id: key
    property string icon
    property string label
    property color iconColor: AppTheme.onSurface
    property real iconSize: 30
    property bool disabled: false
    property bool highlighted: false
    property bool flat: false
    property bool tabStop: false
    // Only Tab or a dialog gives a key the focus, so the focus is always the keyboard's.
    readonly property bool visualFocus: activeFocus
    signal tapped()
    signal longPressed()

    radius: 12
    color: flat ? "transparent"
                : (highlighted || area.pressed ? AppTheme.withAlpha(AppTheme.primary, 0.3) : AppTheme.surfaceContainerHigh)
    opacity: disabled ? 0.38 : 1
    Accessible.role: Accessible.Button
    Accessible.name: label
    activeFocusOnTab: tabStop && !disabled
    function pressByKey() { if (!disabled) tapped() }
    Keys.onSpacePressed: pressByKey()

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
        ToolTip.visible: (containsMouse || key.activeFocus) && key.label !== ""
        ToolTip.delay: 600
        ToolTip.text: key.label
    }
}
