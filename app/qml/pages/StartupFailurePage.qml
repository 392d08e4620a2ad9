import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Components

// Shown instead of the app when start-up failed, with the reason; the failure is also logged.
Rectangle {
    id: page
    property string reason
    color: AppTheme.surface

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 560)
        spacing: 16

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "errorCircle"
            size: 48
            color: AppTheme.error
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Quorvel could not start."
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            font.bold: true
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.reason
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyLarge
        }
    }
}
