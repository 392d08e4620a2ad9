import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Tables
import Quorvel.Statistics

// The chooser of the aggregated statistics: players or teams, X01, Cricket or Around the clock, one
// table each with its own selection and search; compare opens the page for up to eight of them.
Item {
    id: screen
    required property ParticipantsAggStatsFace chooser
    property bool caseSensitive: false
    // The search text typed while each table was current, by the table's place.
    property var searchTexts: ({})
    readonly property PagedTableModel currentTable: chooser.currentTable
    objectName: "aggStatsChooser"
    readonly property var kindTabs: [{icon: "person", tip: L10n.players}, {icon: "users", tip: L10n.teams}]
    readonly property var gameTabs: chooser.gameTabs.map(tab => ({icon: tab.iconName, label: L10n[tab.labelKey]}))

    function searchCurrent(text) {
        const texts = screen.searchTexts
        texts[screen.chooser.currentIndex] = text
        screen.searchTexts = texts
        const table = screen.currentTable
        debouncer.run(() => table.search("name", text, screen.caseSensitive))
    }
    function compare() {
        const result = chooser.compare()
        if (result.tooMany !== undefined)
            StatusToast.showError(L10n.maxSelectionsAllowed(result.tooMany))
    }

    Debouncer { id: debouncer }

    Repeater {
        model: screen.chooser.tableCount
        delegate: Item {
            required property int index
            Connections {
                target: screen.chooser.tableAt(index)
                function onFlagsChanged() {
                    if (target.error === 2) StatusToast.showError(L10n.deleteFailed)
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        LayoutMirroring.childrenInherit: true

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: AppTheme.responsiveSize(4)

            TabStrip {
                objectName: "kindTabs"
                visible: !AppTheme.landscape
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveSize(38)
                tabs: screen.kindTabs
                currentIndex: screen.chooser.kindIndex
                onActivated: index => screen.chooser.kindIndex = index
            }
            TabStrip {
                objectName: "gameTabs"
                visible: !AppTheme.landscape
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveSize(38)
                tabs: screen.gameTabs
                labelTips: true
                labelLines: 2
                currentIndex: screen.chooser.gameIndex
                onActivated: index => screen.chooser.gameIndex = index
            }

            StackLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                currentIndex: screen.chooser.currentIndex
                Repeater {
                    model: screen.chooser.tableCount
                    delegate: PagedTable {
                        id: pagedTable
                        required property int index
                        readonly property bool teams: screen.chooser.teamsAt(index)
                        objectName: "aggStatsTable:" + index
                        table: screen.chooser.tableAt(index)
                        emptyText: teams ? L10n.noTeamsFound : L10n.noPlayersFound
                        errorText: L10n.listLoadFailed
                        footerText: L10n.countLabel + ": " + table.totalCount
                                    + (table.selectedCount > 0 ? " (" + table.selectedCount + ")" : "")
                        rowDelegate: AggStatsChooserRow {
                            isTeam: pagedTable.teams
                            onToggled: row => pagedTable.table.toggleSelected(row)
                        }
                    }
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
                        id: search
                        objectName: "aggStatsSearch"
                        anchors.fill: parent
                        caseSensitive: screen.caseSensitive
                        text: screen.searchTexts[screen.chooser.currentIndex] ?? ""
                        onEdited: text => screen.searchCurrent(text)
                        onCaseToggled: screen.caseSensitive = !screen.caseSensitive
                    }
                }
                IconTextButton {
                    objectName: "selectAllButton"
                    iconName: screen.currentTable.allSelected ? "check" : "doubleCheck"
                    tooltip: L10n.selectDeselectAllToCompare
                    onClicked: screen.currentTable.toggleSelectAll()
                }
                IconTextButton {
                    objectName: "deleteButton"
                    visible: screen.chooser.canDelete
                    enabled: screen.currentTable.selectedCount > 0
                    iconName: "trash"
                    color: enabled ? AppTheme.error : AppTheme.withAlpha(AppTheme.onSurface, 0.3)
                    tooltip: L10n.removeCompareParticipant
                    onClicked: deleteDialog.open()
                }
                IconTextButton {
                    objectName: "compareButton"
                    enabled: screen.currentTable.selectedCount > 0
                    iconName: "arrowRight"
                    tooltip: L10n.compareParticipantsStats
                    onClicked: screen.compare()
                }
            }
        }

        // Landscape: both tab bars stand as strips down the right edge, the kind tabs (icons only)
        // short, the game tabs taking the rest for their labels.
        Item {
            id: sideTabs
            visible: AppTheme.landscape
            Layout.preferredWidth: visible ? AppTheme.responsiveSize(34) : 0
            Layout.fillHeight: true
            readonly property real gap: AppTheme.responsiveSize(4)
            TabStrip {
                id: kindSideTabs
                objectName: "kindSideTabs"
                vertical: true
                width: parent.width
                height: Math.min((parent.height - sideTabs.gap) * 0.4, 2 * AppTheme.responsiveSize(64))
                iconSize: AppTheme.responsiveSize(16)
                tabs: screen.kindTabs
                currentIndex: screen.chooser.kindIndex
                onActivated: index => screen.chooser.kindIndex = index
            }
            TabStrip {
                objectName: "gameSideTabs"
                vertical: true
                y: kindSideTabs.height + sideTabs.gap
                width: parent.width
                height: parent.height - y
                iconSize: AppTheme.responsiveSize(16)
                tabs: screen.gameTabs
                labelTips: true
                labelLines: 2
                currentIndex: screen.chooser.gameIndex
                onActivated: index => screen.chooser.gameIndex = index
            }
        }
    }

    AppDialog {
        id: deleteDialog
        objectName: "deleteStatsDialog"
        // A stray Enter deletes nothing: the focus starts on Cancel and Enter presses the focused button.
        initialFocus: cancelStatsDelete
        width: Math.min(420, screen.width - 32)
        title: L10n.confirmRemoval
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: screen.chooser.kindIndex === 0
                  ? L10n.confirmDeleteSelectedPlayersQuestion(screen.currentTable.selectedCount)
                  : L10n.confirmDeleteSelectedTeamsQuestion(screen.currentTable.selectedCount)
        }
        footer: DialogButtonBox {
            Button {
                id: cancelStatsDelete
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
        onAccepted: screen.chooser.deleteSelected()
    }
}
