import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Tables
import Quorvel.GamesList

// The saved games, one tab per game type (read from the face's tabs): each tab's table pages
// through its games, searches them (its own search text and debounce), selects and deletes them,
// and resumes, replays or opens the statistics of a game.
Item {
    id: screen
    required property GamesListFace games
    property int tabIndex: 0
    property bool tabSettled: true
    property bool caseSensitive: false
    // The search text of each tab; the field shows the text last typed, on whichever tab.
    property var searchTexts: []
    readonly property PagedTableModel currentTable: games.table(tabIndex)
    readonly property var tabEntries: {
        const entries = []
        for (let i = 0; i < games.tabs.count; ++i) {
            const tab = games.tabs.get(i)
            entries.push({icon: tab.iconName, label: L10n[tab.labelKey]})
        }
        return entries
    }
    objectName: "gamesListScreen"

    function applySearch(tab) {
        games.search(tab, searchTexts[tab] ?? "", caseSensitive)
    }
    function debounced(tab) {
        tabWatchers.itemAt(tab).debouncer.run(() => screen.applySearch(tab))
    }
    // The shared removal question; Cancel (or Escape) clears the selection. No answer comes when a
    // navigation removed the question, and then the page is gone too.
    function confirmDelete(tab) {
        AppRouter.openDialog("RemoveSelectedDialog", undefined, function(confirmed) {
            if (confirmed === true) screen.games.deleteSelected(tab)
            else if (confirmed === false) screen.games.table(tab).clearSelection()
        })
    }
    function searchEdited(text) {
        const tab = tabIndex
        const texts = searchTexts.slice()
        texts[tab] = text
        searchTexts = texts
        debounced(tab)
    }

    Connections {
        target: screen.games
        function onOpenFailed(damaged) { StatusToast.showError(damaged ? L10n.gameDamaged : L10n.gameOpenFailed) }
    }
    // One debouncer per tab: typing in one tab and switching never drops the other's search, and
    // a pending search dies with the screen.
    Repeater {
        id: tabWatchers
        model: screen.games.tabs
        delegate: Item {
            id: watcher
            required property PagedTableModel table
            readonly property Debouncer debouncer: Debouncer {}
            Connections {
                target: watcher.table
                function onFlagsChanged() {
                    if (watcher.table.error === 2) StatusToast.showError(L10n.deleteFailed)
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
            spacing: 0

            TabStrip {
                objectName: "gamesTabs"
                visible: !AppTheme.landscape
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? AppTheme.responsiveSize(38) : 0
                tabs: screen.tabEntries
                currentIndex: screen.tabIndex
                onActivated: index => screen.tabIndex = index
            }

            StackLayout {
                id: pages
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: AppTheme.responsiveSize(5)
                currentIndex: screen.tabIndex

                Repeater {
                    model: screen.games.tabs
                    delegate: PagedTable {
                        id: gamesTable
                        required property int index
                        required property string name
                        required property string labelKey
                        required property bool teamStatistics
                        objectName: name + "GamesTable"
                        table: screen.games.table(index)
                        rowHeight: AppTheme.responsiveSize(80)
                        // Narrower buttons and points in portrait leave the date, status and names room.
                        columnWidths: AppTheme.landscape ? {statsButton: 120, actionButton: 110, points: 90}
                                                         : {statsButton: 84, actionButton: 84, points: 64}
                        emptyText: L10n.noGamesFound(L10n[labelKey])
                        errorText: L10n.listLoadFailed
                        footerText: L10n.total + ": " + table.totalCount
                                    + (table.selectedCount > 0 ? " (" + table.selectedCount + ")" : "")
                        rowDelegate: GameRowDelegate {
                            table: gamesTable
                            teamButtons: gamesTable.teamStatistics
                            rowHeight: gamesTable.rowHeight
                            onToggled: row => gamesTable.table.toggleSelected(row)
                            onOpenRequested: row => screen.games.open(gamesTable.index, row)
                            onStatisticsRequested: row => screen.games.openStatistics(gamesTable.index, row)
                            onTeamStatisticsRequested: (row, teamUid) => screen.games.openTeamStatistics(gamesTable.index, row, teamUid)
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: AppTheme.responsiveChoice(48, 58, 1.15)
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                spacing: AppTheme.responsiveChoice(0, 12)

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: false
                    Layout.preferredHeight: AppTheme.searchFieldHeight
                    spacing: 0
                    ClearableTextField {
                        id: searchField
                        objectName: "gamesSearchField"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        placeholderText: L10n.searchGamesPlaceholder
                        clearMargin: 4
                        startPadding: AppTheme.responsiveSize(12)
                        onTextEdited: screen.searchEdited(text)
                        onCleared: screen.searchEdited("")
                        background: Rectangle {
                            color: AppTheme.surfaceContainerHigh
                            radius: 10
                            Rectangle {
                                anchors.right: parent.right
                                width: parent.radius
                                height: parent.height
                                color: parent.color
                            }
                        }
                    }
                    AbstractButton {
                        objectName: "caseToggle"
                        Layout.preferredWidth: AppTheme.responsiveChoice(35, 50, 1.15)
                        Layout.fillHeight: true
                        HoverToolTip {
                            hovered: parent.hovered
                            text: L10n.caseSensitive
                            wait: 0
                        }
                        onClicked: {
                            screen.caseSensitive = !screen.caseSensitive
                            screen.debounced(screen.tabIndex)
                        }
                        background: Rectangle {
                            color: screen.caseSensitive ? AppTheme.primary : AppTheme.surfaceContainerHighest
                            radius: 10
                            Rectangle {
                                width: parent.radius
                                height: parent.height
                                color: parent.color
                            }
                        }
                        contentItem: Item {
                            AppIcon {
                                anchors.centerIn: parent
                                name: "caseText"
                                size: AppTheme.responsiveSize(18)
                                color: screen.caseSensitive ? AppTheme.onPrimary : AppTheme.onSurfaceVariant
                            }
                        }
                    }
                }
                Row {
                    spacing: 6
                    IconTextButton {
                        objectName: "selectAllButton"
                        enabled: screen.tabSettled
                        iconName: screen.currentTable.allSelected ? "check" : "doubleCheck"
                        tooltip: L10n.selectDeselectAllGames
                        onClicked: screen.currentTable.toggleSelectAll()
                    }
                    IconTextButton {
                        objectName: "deleteButton"
                        enabled: screen.currentTable.selectedCount > 0 && screen.tabSettled
                        iconName: "trash"
                        color: enabled ? AppTheme.error : AppTheme.withAlpha(AppTheme.onSurface, 0.3)
                        tooltip: L10n.deleteSelectedGames
                        onClicked: screen.confirmDelete(screen.tabIndex)
                    }
                }
            }
        }

        // Landscape: the tabs stand as a strip along the right edge.
        TabStrip {
            objectName: "gamesSideTabs"
            vertical: true
            visible: AppTheme.landscape
            Layout.preferredWidth: visible ? AppTheme.responsiveSize(30) : 0
            Layout.fillHeight: true
            iconSize: AppTheme.responsiveSize(16)
            tabs: screen.tabEntries
            currentIndex: screen.tabIndex
            onActivated: index => screen.tabIndex = index
        }
    }
}
