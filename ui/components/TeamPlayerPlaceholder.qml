import QtQuick
import Quorvel.Ui

// The box shown where a team's member line would be when there is no team.
Rectangle {
    property string text
    radius: 10
    color: AppTheme.withAlpha(AppTheme.surfaceContainerHigh, (AppTheme.dark ? 60 : 120) / 255)
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.outline, 40 / 255)

    Text {
        anchors.centerIn: parent
        text: parent.text
        textFormat: Text.PlainText
        color: AppTheme.onSurfaceVariant
        font.pixelSize: AppTheme.fontSizes.labelMedium
        font.weight: Font.Medium
    }
}
