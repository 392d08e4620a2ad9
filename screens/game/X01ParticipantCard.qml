import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// One participant's card: marker, name (plain text), remaining score, legs and sets won, last
// visit; the participant whose turn it is stands out.
Rectangle {
    id: card
    property var row: ({})
    implicitHeight: column.implicitHeight + 20
    radius: 16
    color: row.current ? AppTheme.withAlpha(AppTheme.primary, 0.16) : AppTheme.surfaceContainer
    border.width: row.current ? 2 : 0
    border.color: AppTheme.primary

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            ParticipantMarkerDot { color: card.row.color !== undefined ? card.row.color : AppTheme.primary }
            Text {
                Layout.fillWidth: true
                text: card.row.name !== undefined ? card.row.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleMedium
                font.bold: true
            }
        }
        Text {
            visible: text !== ""
            text: card.row.member !== undefined ? card.row.member : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.fillWidth: true
            color: AppTheme.onSurfaceVariant
        }
        Text {
            objectName: "remaining"
            text: card.row.remaining !== undefined ? String(card.row.remaining) : ""
            color: AppTheme.onSurface
            font.pixelSize: 40
            font.bold: true
        }
        Text {
            Layout.fillWidth: true
            text: L10n.sets + " " + card.row.sets + " · " + L10n.legs + " " + card.row.legs
                  + (card.row.lastScore >= 0 ? " · " + card.row.lastScore : "")
            elide: Text.ElideRight
            color: AppTheme.onSurfaceVariant
        }
    }
}
