import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The participants of a setup page in play order: drag to reorder, remove, shuffle, and the add
// button that opens the participants sheet.
Pane {
    id: card
    required property GameSetupFace setup
    property string title
    signal addRequested()

    padding: 16
    background: Rectangle {
        radius: 16
        color: AppTheme.surfaceContainerLow
    }
    ColumnLayout {
        width: parent.width
        spacing: 10
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            font.bold: true
        }
        Repeater {
            model: card.setup.participantModel
            delegate: ReorderableParticipantRow {
                required index
                required name
                required color
                required isTeam
                Layout.fillWidth: true
                removeLabel: L10n.removeFromGame
                onRemoveRequested: card.setup.removeParticipant(index)
                onMoved: (from, to) => card.setup.moveParticipant(from, to)
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            RoundButton {
                objectName: "shuffleButton"
                enabled: card.setup.participantModel.count >= 2
                HoverToolTip {
                    hovered: parent.hovered
                    text: L10n.shuffleParticipants
                    wait: 0
                }
                onClicked: card.setup.shuffleParticipants()
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    AppIcon {
                        anchors.centerIn: parent
                        name: "shuffle"
                        size: 20
                        color: AppTheme.primary
                    }
                }
            }
            RoundButton {
                objectName: "addParticipantsButton"
                highlighted: true
                HoverToolTip {
                    hovered: parent.hovered
                    text: L10n.addNewParticipant
                    wait: 0
                }
                onClicked: card.addRequested()
                contentItem: Item {
                    implicitWidth: 24
                    implicitHeight: 24
                    AppIcon {
                        anchors.centerIn: parent
                        name: "plus"
                        size: 20
                        color: AppTheme.onPrimary
                    }
                }
            }
        }
    }
}
