import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// An icon key of a game pad or a sheet: its label is the tooltip and accessible name; a disabled key ignores
// taps and is greyed; `highlighted` gives the pressed look (a keyboard flash). A raised key (not
// `flat`) stands on a shadow and keeps 5 pixels left and right, 4 above and below, in a layout. In
// a dialog or sheet it is a Tab stop (`tabStop`): focused, it shows its tooltip and the focus ring,
// and Space or Enter taps it.
Rectangle {
    id: key
    property string icon
    property string label
    property color iconColor: AppTheme.primary
    property real iconSize: 30
    property bool disabled: false
    property bool highlighted: false
    property bool flat: false
    property bool tabStop: false
    // Where its tooltip stands (AppToolTip's sides): clear of the keys and names beside it.
    property int toolTipSide: AppToolTip.Above
    // Only Tab or a dialog gives a key the focus, so the focus is always the keyboard's.
    readonly property bool visualFocus: activeFocus
    signal tapped()
    signal longPressed()

    readonly property bool pressedLook: highlighted || area.pressed
    radius: 10
    color: pressedLook ? AppTheme.primaryContainer
         : flat ? "transparent"
         : disabled ? AppTheme.withAlpha(AppTheme.surfaceContainerHigh, (AppTheme.dark ? 70 : 150) / 255)
         : AppTheme.withAlpha(AppTheme.surfaceContainerHighest, (AppTheme.dark ? 230 : 245) / 255)
    border.color: pressedLook ? AppTheme.primary
                : disabled ? AppTheme.withAlpha(AppTheme.outline, 60 / 255)
                : AppTheme.withAlpha(AppTheme.primary, (AppTheme.dark ? 190 : 145) / 255)
    border.width: pressedLook ? 2.5 : flat ? 1.5 : 1.6
    Layout.leftMargin: flat ? 0 : 5
    Layout.rightMargin: flat ? 0 : 5
    Layout.topMargin: flat ? 0 : 4
    Layout.bottomMargin: flat ? 0 : 4
    Accessible.role: Accessible.Button
    Accessible.name: label
    activeFocusOnTab: tabStop && !disabled
    function pressByKey() { if (!disabled) tapped() }
    Keys.onSpacePressed: pressByKey()

    SoftShadow {
        objectName: "keyShadow"
        z: -1
        anchors.fill: parent
        visible: !key.disabled && !key.flat
        radius: key.radius
        color: Qt.rgba(0, 0, 0, (AppTheme.dark ? 70 : 35) / 255)
        offsetY: 2
        blur: 7
    }
    AppIcon {
        anchors.centerIn: parent
        name: key.icon
        size: key.iconSize
        color: key.disabled ? "#9E9E9E" : key.iconColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: !key.disabled
        hoverEnabled: true
        onClicked: key.tapped()
        onPressAndHold: key.longPressed()
    }
    AppToolTip {
        parent: key
        side: key.toolTipSide
        pointerY: area.containsMouse ? area.mouseY : -1
        hovered: key.visible && area.containsMouse
        shown: key.visible && key.activeFocus
        text: key.label
    }
}
