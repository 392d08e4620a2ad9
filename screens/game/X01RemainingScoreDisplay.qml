import QtQuick
import Quorvel.Ui

// The visit bar's middle number in very large heavy digits, scaled down to fit, on its tint:
// orange while a visit is being entered, the primary colour while checked scores wait.
Rectangle {
    id: display
    property int number
    // 0 none, 1 a visit being entered, 2 checked scores waiting.
    property int tint
    readonly property color enteringColor: "#FF9800"

    color: tint === 1 ? AppTheme.withAlpha(enteringColor, (AppTheme.dark ? 105 : 70) / 255)
         : tint === 2 ? AppTheme.withAlpha(AppTheme.primary, (AppTheme.dark ? 110 : 75) / 255)
         : "transparent"

    Text {
        objectName: "visitNumber"
        anchors.fill: parent
        anchors.margins: AppTheme.responsiveSizeOf(6)
        text: String(display.number)
        color: AppTheme.onSurface
        font.pixelSize: 190
        font.weight: Font.Black
        lineHeight: 0.9
        fontSizeMode: Text.Fit
        minimumPixelSize: 10
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
