import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// Laid over a match screen while a computer opponent throws: a dimmed layer and a card saying
// that the bot is scoring. Swallows taps.
Rectangle {
    id: overlay
    property string botName
    color: Qt.rgba(0, 0, 0, 0.5)

    MouseArea {
        anchors.fill: parent
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, column.implicitWidth + 48)
        height: column.implicitHeight + 64
        radius: 20
        color: AppTheme.surface
        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 24
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                running: overlay.visible
                Material.accent: AppTheme.primary
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                // The text opens with the quoted name: a Latin name must not turn a right-to-left
                // line left to right.
                text: L10n.inTextDirection(L10n.participantScoring(overlay.botName))
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleMedium
                font.bold: true
            }
        }
    }
}
