import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Tables
import Quorvel.Participants

// The players, teams and bots tabs. Outside selection mode it keeps the lists (add, edit, delete);
// in selection mode (inside a setup page's sheet) its add button hands the choice to the game.
Item {
    id: screen
    required property ParticipantsFace participants
    property int tabIndex: 0
    property bool caseSensitive: false
    readonly property bool selectionMode: participants.selectionMode
    readonly property PagedTableModel currentTable: tabIndex === 0 ? participants.playersTable : participants.teamsTable
    readonly property var tabEntries: [{icon: "person", tip: L10n.players}, {icon: "users", tip: L10n.teams},
                                       {icon: "robot", tip: L10n.bots}]
    objectName: "participantsScreen"

    function applyFilter(table, text) {
        table.search("name", text, screen.caseSensitive)
    }
    function openDialog(tab, row) {
        const face = tab === 0 ? participants.openPlayerDialog(row) : participants.openTeamDialog(row)
        if (face === null)
            return
        const component = tab === 0 ? playerDialogComponent : teamDialogComponent
        const dialog = component.createObject(screen, {face: face})
        dialog.open()
    }
    function confirmSelection() {
        const refusal = participants.confirmSelection()
        if (refusal.kind === "teamConflict")
            StatusToast.showError(L10n.inTextDirection(refusal.names + " " + L10n.alreadyInTeam))
        else if (refusal.kind === "tooMany")
            StatusToast.showError(L10n.maxPlayersReached(refusal.max))
    }

    Connections {
        target: screen.participants
        function onDeleteConfirmationNeeded(tab, count, teamNames, unreadableTeams) {
            removeDialog.tab = tab
            removeDialog.count = count
            removeDialog.teamNames = teamNames
            removeDialog.unreadableTeams = unreadableTeams
            removeDialog.open()
        }
        function onDeleteFailed() { StatusToast.showError(L10n.deleteFailed) }
    }
    Connections {
        target: screen.participants.playersTable
        function onFlagsChanged() {
            if (screen.participants.playersTable.error === 2) StatusToast.showError(L10n.deleteFailed)
        }
    }
    Connections {
        target: screen.participants.teamsTable
        function onFlagsChanged() {
            if (screen.participants.teamsTable.error === 2) StatusToast.showError(L10n.deleteFailed)
        }
    }

    // One debouncer per search field: typing in one never drops the other's pending search.
    Debouncer { id: playersDebouncer }
    Debouncer { id: teamsDebouncer }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // Portrait: on top.
            TabStrip {
                objectName: "participantsTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveSize(38)
                visible: !AppTheme.landscape
                tabs: screen.tabEntries
                currentIndex: screen.tabIndex
                onActivated: index => screen.tabIndex = index
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 8
                currentIndex: screen.tabIndex

                PagedTable {
                    objectName: "playersTable"
                    table: screen.participants.playersTable
                    unreadableRows: UnreadableNote.Players
                    columnWidths: ({editButton: AppTheme.responsiveSize(52)})
                    emptyText: L10n.noPlayersFound
                    errorText: L10n.listLoadFailed
                    footerText: L10n.total + ": " + table.totalCount + " (" + table.selectedCount + ")"
                    rowDelegate: ParticipantRowDelegate {
                        onToggled: index => screen.participants.playersTable.toggleSelected(index)
                        onEditRequested: index => screen.openDialog(0, index)
                    }
                }
                PagedTable {
                    objectName: "teamsTable"
                    table: screen.participants.teamsTable
                    unreadableRows: UnreadableNote.Teams
                    columnWidths: ({editButton: AppTheme.responsiveSize(52)})
                    emptyText: L10n.noTeamsFound
                    errorText: L10n.listLoadFailed
                    footerText: L10n.total + ": " + table.totalCount + " (" + table.selectedCount + ")"
                    rowDelegate: ParticipantRowDelegate {
                        isTeam: true
                        onToggled: index => screen.participants.teamsTable.toggleSelected(index)
                        onEditRequested: index => screen.openDialog(1, index)
                    }
                }
                BotsPanel {
                    participants: screen.participants
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(48, 58, 1.15)
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                spacing: AppTheme.responsiveChoice(6, 10)

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: AppTheme.searchFieldHeight
                    ParticipantSearchBar {
                        id: playersSearch
                        objectName: "playersSearch"
                        anchors.fill: parent
                        visible: screen.tabIndex === 0
                        caseSensitive: screen.caseSensitive
                        onEdited: text => playersDebouncer.run(() => screen.applyFilter(screen.participants.playersTable, text))
                        onCaseToggled: {
                            screen.caseSensitive = !screen.caseSensitive
                            playersDebouncer.run(() => screen.applyFilter(screen.participants.playersTable, playersSearch.text))
                        }
                    }
                    ParticipantSearchBar {
                        id: teamsSearch
                        objectName: "teamsSearch"
                        anchors.fill: parent
                        visible: screen.tabIndex === 1
                        caseSensitive: screen.caseSensitive
                        onEdited: text => teamsDebouncer.run(() => screen.applyFilter(screen.participants.teamsTable, text))
                        onCaseToggled: {
                            screen.caseSensitive = !screen.caseSensitive
                            teamsDebouncer.run(() => screen.applyFilter(screen.participants.teamsTable, teamsSearch.text))
                        }
                    }
                }
                Row {
                    spacing: 6
                    visible: screen.tabIndex < 2
                    IconTextButton {
                        objectName: "newButton"
                        iconName: "plus"
                        tooltip: screen.tabIndex === 0 ? L10n.addNewPlayer : L10n.addNewTeam
                        onClicked: screen.openDialog(screen.tabIndex, -1)
                    }
                    IconTextButton {
                        objectName: "selectAllButton"
                        iconName: screen.currentTable.allSelected ? "check" : "doubleCheck"
                        tooltip: L10n.selectDeselectAllParticipants
                        onClicked: screen.currentTable.toggleSelectAll()
                    }
                    IconTextButton {
                        objectName: "deleteButton"
                        visible: !screen.selectionMode
                        enabled: screen.currentTable.selectedCount > 0
                        iconName: "trash"
                        color: enabled ? AppTheme.error : AppTheme.withAlpha(AppTheme.onSurface, 0.3)
                        tooltip: L10n.removeSelectedParticipants
                        onClicked: screen.participants.requestDelete(screen.tabIndex)
                    }
                }
                IconTextButton {
                    objectName: "addToGameButton"
                    visible: screen.selectionMode
                    iconName: "arrowRight"
                    tooltip: L10n.addSelectedToGame
                    onClicked: screen.confirmSelection()
                }
            }
        }

        // Landscape: a strip along the right edge.
        TabStrip {
            objectName: "participantsSideTabs"
            vertical: true
            Layout.fillHeight: true
            Layout.preferredWidth: AppTheme.responsiveSize(30)
            visible: AppTheme.landscape
            tabs: screen.tabEntries
            currentIndex: screen.tabIndex
            onActivated: index => screen.tabIndex = index
        }
    }

    RemoveParticipantsDialog {
        id: removeDialog
        onAccepted: screen.participants.confirmDelete(tab)
    }
    Component {
        id: playerDialogComponent
        PlayerDialog {}
    }
    Component {
        id: teamDialogComponent
        TeamDialog {}
    }
}
