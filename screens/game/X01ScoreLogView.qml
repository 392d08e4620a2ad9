import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// The current participant's visits of the leg, newest at the bottom: round, thrower (teams), points
// and what was left.
Rectangle {
    id: log
    property var rows: []
    radius: 16
    color: AppTheme.surfaceContainerLow
    clip: true

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: 8
        model: log.rows
        onCountChanged: positionViewAtEnd()
        header: Text {
            width: list.width
            text: L10n.scoreLog
            color: AppTheme.onSurfaceVariant
            bottomPadding: 4
        }
        delegate: RowLayout {
            required property var modelData
            width: list.width
            Text { text: String(modelData.round); color: AppTheme.onSurfaceVariant; Layout.preferredWidth: 32 }
            Text {
                text: modelData.who
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.onSurfaceVariant
                Layout.fillWidth: true
            }
            Text { text: String(modelData.points); color: AppTheme.onSurface; Layout.preferredWidth: 48 }
            Text { text: String(modelData.remaining); color: AppTheme.onSurface; font.bold: true; Layout.preferredWidth: 48 }
        }
    }
}
