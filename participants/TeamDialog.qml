import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// Creates or edits one team: its name (or the members' names joined), up to six members found by
// a type-ahead search (Down and Up walk its suggestions, Enter picks one), in an order the user
// drags or shuffles. A tap outside does not close it.
AppDialog {
    id: dialog
    required property TeamDialogFace face
    objectName: "teamDialog"
    dismissible: !saving
    initialFocus: nameField
    defaultButton: submitButton
    onRejected: face.cancel()
    title: face.isEdit ? L10n.editTeam : L10n.addNewTeam
    readonly property bool saving: face.status === 1
    readonly property real windowWidth: parent ? parent.width : 800
    readonly property real windowHeight: parent ? parent.height : 600

    onClosed: destroy()
    Connections {
        target: dialog.face
        function onCloseRequested() { dialog.close() }
    }

    function choose(index) {
        const result = face.chooseSuggestion(index)
        if (result === 2)
            StatusToast.showError(L10n.maxPlayersReached(6))
        else if (result === 0)
            searchField.text = ""
        suggestions.visible = false
    }
    // The suggestion Down and Up walk to from the search field (-1: none); Enter picks it.
    property int highlighted: -1
    function highlight(step) {
        if (!suggestions.visible || list.count === 0) return false
        highlighted = Math.max(0, Math.min(list.count - 1, highlighted + step))
        list.positionViewAtIndex(highlighted, ListView.Contain)
        return true
    }

    width: (AppTheme.landscape ? 0.5 : 0.8) * windowWidth
    contentItem: Item {
        implicitHeight: dialog.saving ? busy.implicitHeight
                                      : Math.max(fields.implicitHeight, (AppTheme.landscape ? 0.6 : 0.45) * dialog.windowHeight)
        BusyIndicator {
            id: busy
            anchors.centerIn: parent
            visible: dialog.saving
            running: visible
        }
        ColumnLayout {
            id: fields
            anchors.fill: parent
            visible: !dialog.saving
            spacing: 4
            RowLayout {
                Layout.fillWidth: true
                ClearableTextField {
                    id: nameField
                    objectName: "nameField"
                    Layout.fillWidth: true
                    placeholderText: L10n.name
                    text: dialog.face.name
                    onTextEdited: dialog.face.setName(text)
                    clearObjectName: "clearNameButton"
                    clearLabel: L10n.clearName
                    onCleared: dialog.face.clearName()
                }
                IconTextButton {
                    objectName: "joinButton"
                    iconName: "users"
                    tooltip: L10n.generateTeamNameFromPlayers
                    onClicked: dialog.face.joinNames()
                }
            }
            Label {
                objectName: "nameError"
                visible: text !== ""
                text: dialog.face.nameErrorText
                color: AppTheme.error
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                TextField {
                    id: searchField
                    objectName: "memberSearchField"
                    Layout.fillWidth: true
                    placeholderText: L10n.teamPlayer
                    onTextEdited: {
                        dialog.highlighted = -1
                        dialog.face.searchMembers(text)
                        suggestions.visible = true
                    }
                    Keys.onDownPressed: function(event) { event.accepted = dialog.highlight(1) }
                    Keys.onUpPressed: function(event) { event.accepted = dialog.highlight(-1) }
                    // Enter on a highlighted suggestion picks it, before the dialog's Enter can submit.
                    readonly property bool picks: suggestions.visible && dialog.highlighted >= 0
                                                  && dialog.highlighted < list.count
                    Keys.onShortcutOverride: function(event) {
                        event.accepted = picks && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    }
                    Keys.onPressed: function(event) {
                        if (picks && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                            dialog.choose(dialog.highlighted)
                            event.accepted = true
                        }
                    }
                    onActiveFocusChanged: if (activeFocus) {
                        dialog.face.searchMembers(text)
                        suggestions.visible = true
                    }
                }
                IconTextButton {
                    objectName: "shuffleMembersButton"
                    iconName: "shuffle"
                    tooltip: L10n.shuffleTeamPlayers
                    onClicked: dialog.face.shuffleMembers()
                }
            }
            Label {
                objectName: "memberError"
                Layout.fillWidth: true
                visible: text !== ""
                wrapMode: Text.Wrap
                color: AppTheme.error
                text: dialog.face.memberErrorKey === "playerAlreadyAdded" ? L10n.playerAlreadyAdded(dialog.face.memberErrorArg)
                    : dialog.face.memberErrorKey === "noPlayersAddedToTeam" ? L10n.noPlayersAddedToTeam
                    : dialog.face.memberErrorKey === "formSaveFailed" ? L10n.formSaveFailed
                    : dialog.face.memberErrorText
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 150
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: "transparent"
                    border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
                }
                ListView {
                    id: members
                    objectName: "membersList"
                    anchors.fill: parent
                    anchors.margins: 4
                    clip: true
                    model: dialog.face.memberModel
                    delegate: ReorderableParticipantRow {
                        required index
                        required name
                        required color
                        width: members.width
                        rowHeight: AppTheme.responsiveSize(56)
                        removeLabel: L10n.removeFromTeam
                        onRemoveRequested: dialog.face.removeMember(index)
                        onMoved: (from, to) => dialog.face.moveMember(from, to)
                    }
                }
                Pane {
                    id: suggestions
                    objectName: "suggestions"
                    visible: false
                    onVisibleChanged: dialog.highlighted = -1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: Math.min(parent.height, Math.max(40, list.contentHeight + 8))
                    padding: 4
                    z: 5
                    background: Rectangle {
                        radius: 8
                        color: AppTheme.surfaceContainerHigh
                        border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
                    }
                    ListView {
                        id: list
                        objectName: "suggestionList"
                        anchors.fill: parent
                        clip: true
                        model: dialog.face.suggestionModel
                        onCountChanged: dialog.highlighted = -1
                        delegate: ItemDelegate {
                            id: suggestion
                            required property int index
                            required property string name
                            required property color color
                            objectName: "suggestion:" + name
                            width: list.width
                            highlighted: index === dialog.highlighted
                            onClicked: dialog.choose(index)
                            contentItem: RowLayout {
                                AppIcon {
                                    name: "person"
                                    size: 18
                                    color: suggestion.color
                                }
                                NameLabel {
                                    Layout.fillWidth: true
                                    text: suggestion.name
                                }
                            }
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: list.count === 0
                            text: L10n.noPlayersFound
                            color: AppTheme.onSurfaceVariant
                        }
                    }
                }
            }
        }
    }
    footer: DialogButtonBox {
        visible: !dialog.saving
        Button {
            objectName: "cancelButton"
            text: L10n.cancel
            flat: true
            onClicked: dialog.face.cancel()
        }
        Button {
            id: submitButton
            objectName: "submitButton"
            text: dialog.face.isEdit ? L10n.save : L10n.add
            highlighted: true
            enabled: dialog.face.canSubmit
            onClicked: {
                suggestions.visible = false
                dialog.face.submit()
            }
        }
    }
}
