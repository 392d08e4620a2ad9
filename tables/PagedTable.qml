import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Tables

// A paged table: a header of the model's shown columns (sortable ones sort on a tap), one row per
// model row drawn by the host's `rowDelegate`, the load-more bar while the model has more stored
// rows, a progress indicator or the empty text when there is no row, a note of the stored rows
// that could not be read, and a footer line, or after a failed load the failure and TRY AGAIN.
Item {
    id: root
    required property PagedTableModel table
    property Component rowDelegate
    property real rowHeight: AppTheme.responsiveSize(52)
    // Column name -> fixed width; the others share the free width.
    property var columnWidths: ({})
    property string emptyText
    property string errorText
    property string footerText
    // What the note of rows that could not be read names (UnreadableNote.Rows).
    property int unreadableRows: UnreadableNote.Games
    readonly property bool loadFailed: table.error === 1

    function widthOf(name) {
        if (columnWidths[name] !== undefined)
            return columnWidths[name]
        let fixed = 0
        let free = 0
        for (const column of table.columns) {
            if (columnWidths[column.name] !== undefined) fixed += columnWidths[column.name]
            else free += 1
        }
        return Math.max(0, (list.width - fixed) / Math.max(1, free))
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Row {
            id: header
            Layout.fillWidth: true
            Layout.preferredHeight: AppTheme.responsiveChoice(36, 42)
            Repeater {
                model: root.table.columns
                delegate: AbstractButton {
                    required property var modelData
                    objectName: "header:" + modelData.name
                    width: root.widthOf(modelData.name)
                    height: header.height
                    enabled: modelData.sortable
                    onClicked: root.table.sortBy(modelData.name)
                    contentItem: RowLayout {
                        spacing: 4
                        Label {
                            objectName: "headerTitle"
                            Layout.fillWidth: true
                            leftPadding: AppTheme.responsiveSize(12)
                            text: L10n[modelData.titleKey] !== undefined ? L10n[modelData.titleKey] : ""
                            horizontalAlignment: modelData.sortable ? Text.AlignLeft : Text.AlignHCenter
                            font.bold: true
                            font.pixelSize: AppTheme.fontSizes.bodyMedium
                            // A narrow column (portrait) shrinks its title before cutting it.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: AppTheme.fontSizes.bodySmall - 2
                            elide: Text.ElideRight
                        }
                        AppIcon {
                            visible: root.table.sortColumn === modelData.name
                            name: "arrowDown"
                            size: AppTheme.responsiveSize(14)
                            color: AppTheme.primary
                            rotation: root.table.sortAscending ? 180 : 0
                        }
                    }
                    background: null
                }
            }
        }

        ListView {
            id: list
            objectName: "tableRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.table
            delegate: root.rowDelegate
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            footer: Item {
                width: list.width
                height: root.table.hasMore ? AppTheme.responsiveSize(60) : 0
                visible: root.table.hasMore
                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppTheme.withAlpha(AppTheme.outline, 0.3)
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: root.table.isLoading
                    running: visible
                }
                Button {
                    objectName: "loadMoreButton"
                    anchors.centerIn: parent
                    visible: !root.table.isLoading
                    width: AppTheme.responsiveChoice(140, 150)
                    height: AppTheme.responsiveChoice(35, 38)
                    highlighted: true
                    text: L10n.loadMore
                    onClicked: root.table.loadPage(false, false)
                }
            }

            BusyIndicator {
                anchors.centerIn: parent
                visible: list.count === 0 && root.table.isLoading
                running: visible
            }
            Label {
                objectName: "emptyText"
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: list.count === 0 && !root.table.isLoading
                text: root.table.error !== 0 && root.errorText !== "" ? root.errorText : root.emptyText
                color: root.table.error !== 0 ? AppTheme.error : AppTheme.onSurfaceVariant
            }
        }

        UnreadableNote {
            objectName: "unreadableNote"
            Layout.fillWidth: true
            Layout.topMargin: 4
            horizontalAlignment: Text.AlignHCenter
            count: root.table.unreadableCount
            rows: root.unreadableRows
        }

        // After a failed load the footer's figures are not known: it says so (the empty table says
        // it already) and offers the load again.
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.responsiveSize(8)
            Label {
                objectName: "tableFooter"
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(22, 26)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: !root.loadFailed ? root.footerText : root.table.rowCount > 0 ? root.errorText : ""
                font.pixelSize: AppTheme.fontSizes.bodySmall
                color: root.loadFailed ? AppTheme.error : AppTheme.onSurfaceVariant
            }
            Button {
                objectName: "tryAgainButton"
                visible: root.loadFailed && !root.table.isLoading
                Layout.preferredHeight: AppTheme.responsiveChoice(35, 38)
                highlighted: true
                text: L10n.tryAgain
                onClicked: root.table.loadPage(true, true)
            }
        }
    }
}
