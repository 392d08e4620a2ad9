import QtQuick
import QtQuick.Layouts
import Quorvel.Ui

// A digit key of a game pad: shows the digit and taps only when enabled. Disabled, its digit is
// grey and its border fainter; highlighted (a keyboard flash, or pressed), it stands on the primary
// container in a wide primary border. It keeps a small margin in a layout.
Rectangle {
    id: key
    property int digit: 0
    property bool disabled: false
    property bool highlighted: false
    signal tapped()

    readonly property bool pressedLook: highlighted || area.pressed
    Layout.margins: AppTheme.responsiveSize(3)
    radius: AppTheme.responsiveSize(8)
    color: pressedLook ? AppTheme.primaryContainer : AppTheme.surfaceContainerHigh
    border.width: pressedLook ? 2.5 : 1
    border.color: pressedLook ? AppTheme.primary
                : AppTheme.withAlpha(AppTheme.outline, disabled ? 0.12 : 0.3)
    Accessible.role: Accessible.Button
    Accessible.name: String(digit)

    Text {
        objectName: "digitLabel"
        anchors.centerIn: parent
        text: String(key.digit)
        color: key.disabled ? "#9E9E9E" : AppTheme.onSurface
        font.pixelSize: Math.min(key.height * 0.45, 32)
        font.bold: true
    }
    MouseArea {
        id: area
        objectName: "digit" + key.digit
        anchors.fill: parent
        enabled: !key.disabled
        onClicked: key.tapped()
    }
}
