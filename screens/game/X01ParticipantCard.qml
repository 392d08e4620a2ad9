import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// One participant's card: name (plain text), remaining score,
// legs and sets won, last visit. Highlighted when viewed, or when nothing is viewed and it is the
// participant to throw; the badge marks the participant to throw. A tap views the participant.
Rectangle {
    id: card
    property var row: ({})
    readonly property bool highlighted: row.viewed !== undefined && row.viewed !== null ? row.viewed : row.current === true
    signal tapped(string uid)

    implicitHeight: column.implicitHeight + 20
    radius: 16
    color: highlighted ? AppTheme.withAlpha(AppTheme.primary, 0.16) : AppTheme.surfaceContainer
    border.width: highlighted ? 2 : 1
    border.color: highlighted ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.3)
    clip: true

    MouseArea {
        objectName: "participantCard"
        anchors.fill: parent
        onClicked: card.tapped(card.row.uid)
    }
    ParticipantMarkerDot {
        visible: card.row.current === true
        anchors.top: parent.top
        anchors.right: parent.right
        color: card.row.color !== undefined ? card.row.color : AppTheme.primary
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        anchors.rightMargin: 30
        spacing: 0
        Text {
            Layout.fillWidth: true
            text: card.row.name !== undefined ? card.row.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleMedium
            font.bold: true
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
