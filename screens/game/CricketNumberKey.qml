import QtQuick
import Quorvel.Ui
import Quorvel.Game

// One key of the Cricket pad: a target number (10..20, 25) or the miss key (0). Its face is the
// dart it would enter under the chosen ring. Grey and deaf when disabled or once three darts are
// typed; a closed number is crossed from corner to corner and takes no taps.
Rectangle {
    id: key
    property int number: 0
    property int multiplier: DartPadMultiplier.single
    property bool disabled: false
    property bool closed: false
    property bool roundFinished: false
    property color highlightColor: AppTheme.onSurface
    readonly property bool blocked: disabled || roundFinished
    signal entered(int number)

    radius: 8
    color: AppTheme.withAlpha(AppTheme.surfaceContainer, (AppTheme.dark ? 130 : 230) / 255)
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.outline, (blocked ? 45 : AppTheme.dark ? 105 : 80) / 255)
    Accessible.role: Accessible.Button
    Accessible.name: face.text

    Text {
        id: face
        anchors.fill: parent
        anchors.margins: 2
        text: DartNotation.dartLabel(key.number, key.multiplier)
        color: key.blocked ? "#9E9E9E" : key.highlightColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        font.pixelSize: Math.max(12, Math.min(key.height * 0.4, 26))
        font.weight: Font.DemiBold
    }
    Canvas {
        id: cross
        anchors.fill: parent
        visible: key.closed
        property color ink: AppTheme.withAlpha(AppTheme.onSurface, 200 / 255)
        onInkChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = ink
            ctx.lineWidth = 2.5
            ctx.beginPath()
            ctx.moveTo(0, 5); ctx.lineTo(width, height - 5)
            ctx.moveTo(0, height - 5); ctx.lineTo(width, 5)
            ctx.stroke()
        }
    }
    MouseArea {
        objectName: "cricketKey" + key.number
        anchors.fill: parent
        enabled: !key.blocked && !key.closed
        onClicked: key.entered(key.number)
    }
}
