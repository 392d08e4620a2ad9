import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// One Around-the-clock participant's card: initials and name (plain text) with the started-first
// badge, the target to hit, then sets, legs and hits. Highlighted when viewed, or when nothing is
// viewed and it is the participant to throw; the corner badge marks the thrower. A tap views it.
Rectangle {
    id: card
    property var row: ({})
    readonly property bool highlighted: row.viewed !== undefined && row.viewed !== null ? row.viewed : row.current === true
    readonly property color tint: row.color !== undefined ? row.color : AppTheme.primary
    signal tapped(string uid)

    component Chip: Rectangle {
        id: chip
        property alias text: chipText.text
        property string icon
        property string tip
        width: chipRow.implicitWidth + 12
        height: chipRow.implicitHeight + 6
        radius: 8
        color: AppTheme.withAlpha(card.tint, 0.12)
        HoverToolTip {
            hovered: tipArea.containsMouse
            text: chip.tip
            wait: 0
        }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 3
            AppIcon { visible: chip.icon !== ""; name: chip.icon; size: 12; color: AppTheme.onSurfaceVariant; anchors.verticalCenter: parent.verticalCenter }
            Text { id: chipText; color: AppTheme.onSurfaceVariant; font.pixelSize: 12; font.bold: true }
        }
        MouseArea { id: tipArea; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
    }

    radius: 16
    color: highlighted ? AppTheme.withAlpha(tint, AppTheme.dark ? 0.22 : 0.12) : AppTheme.surfaceContainer
    border.width: highlighted ? 2 : 1.2
    border.color: highlighted ? tint : AppTheme.withAlpha(tint, 0.3)
    clip: true

    MouseArea {
        objectName: "participantCard"
        anchors.fill: parent
        onClicked: if (card.row.uid !== undefined) card.tapped(card.row.uid)
    }
    ParticipantMarkerDot {
        visible: card.row.current === true
        anchors.top: parent.top
        anchors.right: parent.right
        color: card.tint
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Layout.rightMargin: card.row.current === true ? 20 : 0
            spacing: 6
            Rectangle {
                objectName: "avatar"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                radius: 14
                color: AppTheme.withAlpha(card.tint, 0.18)
                Text {
                    anchors.centerIn: parent
                    objectName: "cardInitials"
                    text: card.row.initials !== undefined ? card.row.initials : ""
                    textFormat: Text.PlainText
                    color: card.tint
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            NameLabel {
                objectName: "cardName"
                Layout.fillWidth: true
                text: card.row.name !== undefined ? card.row.name : ""
                maximumLineCount: 2
                wrapMode: Text.Wrap
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleSmall
                font.bold: true
            }
            Rectangle {
                visible: card.row.startedFirst === true
                Layout.preferredWidth: firstText.implicitWidth + 10
                Layout.preferredHeight: firstText.implicitHeight + 4
                radius: 6
                color: AppTheme.withAlpha(AppTheme.secondary, 0.18)
                Text {
                    id: firstText
                    anchors.centerIn: parent
                    text: L10n.first
                    color: AppTheme.secondary
                    font.pixelSize: 11
                    font.bold: true
                }
            }
        }
        Text {
            objectName: "targetText"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: card.row.done === true ? L10n.finished : (card.row.target !== undefined ? card.row.target : "")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
            font.pixelSize: 40
            font.bold: true
            color: AppTheme.onSurface
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Chip { tip: L10n.sets; text: L10n.sets + " " + (card.row.sets !== undefined ? card.row.sets : 0) }
            Chip { tip: L10n.legs; text: L10n.legs + " " + (card.row.legs !== undefined ? card.row.legs : 0) }
            Chip {
                objectName: "hitsChip"
                tip: L10n.hits
                icon: "bullseye"
                text: L10n.hits + " " + (card.row.hits !== undefined ? card.row.hits : 0)
            }
        }
    }
}
