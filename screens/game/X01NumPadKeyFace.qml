import QtQuick
import Quorvel.Ui

// A digit key of a game pad: shows the digit and taps only when enabled.
Rectangle {
    id: key
    property int digit: 0
    property bool disabled: false
    property bool highlighted: false
    signal tapped()

    radius: 12
    color: highlighted || area.pressed ? AppTheme.withAlpha(AppTheme.primary, 0.3) : AppTheme.surfaceContainerHigh
    opacity: disabled ? 0.38 : 1
    Accessible.role: Accessible.Button
    Accessible.name: String(digit)

    Text {
        anchors.centerIn: parent
        text: String(key.digit)
        color: AppTheme.onSurface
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
