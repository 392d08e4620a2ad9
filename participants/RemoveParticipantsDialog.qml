import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Asks before players or teams are deleted; for players it names, in red, the teams that go with
// them, and counts those among them that could not be read. A tap outside does not close it; it
// opens with the focus on Cancel, Enter presses the focused button, Escape cancels.
AppDialog {
    id: dialog
    property int tab: 0
    property int count: 0
    property list<string> teamNames
    property int unreadableTeams: 0
    objectName: "removeParticipantsDialog"
    initialFocus: cancelButton
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: L10n.confirmRemoval

    ColumnLayout {
        width: parent.width
        spacing: 8
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.tab === 0 ? L10n.confirmDeleteSelectedPlayersQuestion(dialog.count)
                                   : L10n.confirmDeleteSelectedTeamsQuestion(dialog.count)
        }
        Label {
            Layout.fillWidth: true
            visible: dialog.teamNames.length > 0
            wrapMode: Text.Wrap
            color: AppTheme.error
            text: L10n.alsoRemovesFollowingTeams
        }
        Repeater {
            model: dialog.teamNames
            delegate: Label {
                required property string modelData
                color: AppTheme.error
                text: "• " + modelData
                textFormat: Text.PlainText
            }
        }
        Label {
            objectName: "unreadableTeamsNote"
            Layout.fillWidth: true
            visible: dialog.unreadableTeams > 0
            wrapMode: Text.Wrap
            color: AppTheme.error
            text: L10n.alsoRemovesUnreadableTeams(dialog.unreadableTeams)
        }
    }
    footer: DialogButtonBox {
        Button {
            id: cancelButton
            objectName: "cancelButton"
            text: L10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "confirmButton"
            text: L10n.confirm
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
