import QtQuick
import QtQuick.Controls
import Quorvel.Game
import Quorvel.Ui
import Quorvel.Components

// The target board: a row per enabled number, a column per participant (at most six in view, more
// scroll sideways) under a fixed header row and beside a fixed number column. A closed number's
// row is struck through; with two or more participants the viewed one (else the one to throw) is
// highlighted. A tap on a participant's header or cells toggles viewing that participant. Shows
// nothing until its area is measured (a non-zero size).
Item {
    id: board
    // The match face's board rows (number, closed, marks: one per participant) and participants.
    property RowListModel rows
    property RowListModel participants
    property int highlightedIndex: -1
    readonly property int rowCount: rows ? rows.count : 0
    readonly property int columnCount: participants ? participants.count : 0
    readonly property bool measured: width > 0 && height > 0
    readonly property real columnWidth: (width - 40) / Math.max(1, Math.min(columnCount, 6))
    readonly property real tableHeight: Math.max(26, Math.min(height - 8, rowCount * 40 + 26))
    readonly property real cellFillAlpha: AppTheme.dark ? 55 / 255 : 100 / 255
    signal participantTapped(string uid)

    // Animated scrolls asked for by the match notices.
    function scrollToRow(row) { scroll(vertical, row * 40, body.contentHeight - body.height, "contentY") }
    function scrollToColumn(column) { scroll(horizontal, column * columnWidth, body.contentWidth - body.width, "contentX") }
    function scroll(animation, to, max, property) {
        animation.stop()
        animation.to = Math.max(0, Math.min(to, Math.max(0, max)))
        animation.restart()
    }
    NumberAnimation { id: vertical; target: body; property: "contentY"; duration: 400; easing.type: Easing.OutQuad }
    NumberAnimation { id: horizontal; target: body; property: "contentX"; duration: 400; easing.type: Easing.OutQuad }

    function highlighted(index) { return columnCount > 1 && index === highlightedIndex }
    function participantColor(index, darkAlpha, lightAlpha) {
        return AppTheme.withAlpha(participants.get(index).color, (AppTheme.dark ? darkAlpha : lightAlpha) / 255)
    }

    component Cell: Rectangle {
        property bool struck: false
        border.width: 0.5
        border.color: AppTheme.withAlpha(AppTheme.outline, 80 / 255)
        Rectangle {
            visible: parent.struck
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: parent.width - 8
            height: 2
            color: AppTheme.outline
        }
    }

    Rectangle {
        objectName: "targetBoard"
        visible: board.measured
        x: 8
        y: 4
        width: board.width - 16
        height: board.tableHeight
        radius: 10
        clip: true
        color: "transparent"
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, (AppTheme.dark ? 100 : 70) / 255)

        // Fixed header row.
        Flickable {
            id: header
            x: 40
            width: parent.width - 40
            height: 26
            contentWidth: board.columnCount * board.columnWidth
            contentX: body.contentX
            interactive: false
            clip: true
            Row {
                Repeater {
                    model: board.participants
                    Cell {
                        required property string name
                        required property string uid
                        required property int index
                        width: board.columnWidth
                        height: 26
                        color: board.highlighted(index) ? board.participantColor(index, 90, 50)
                                                        : AppTheme.withAlpha(AppTheme.surfaceContainer, board.cellFillAlpha)
                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            text: parent.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: AppTheme.onSurface
                            font.bold: true
                        }
                        MouseArea {
                            objectName: "boardHeader" + index
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: board.participantTapped(parent.uid)
                            HoverToolTip {
                                hovered: parent.containsMouse
                                text: parent.parent.name
                            }
                        }
                    }
                }
            }
        }
        Cell {
            width: 40
            height: 26
            color: AppTheme.withAlpha(AppTheme.surfaceContainer, board.cellFillAlpha)
        }
        // Fixed number column.
        Flickable {
            y: 26
            width: 40
            height: parent.height - 26
            contentHeight: board.rowCount * 40
            contentY: body.contentY
            interactive: false
            clip: true
            Column {
                Repeater {
                    model: board.rows
                    Cell {
                        required property int number
                        required property bool closed
                        width: 40
                        height: 40
                        struck: closed
                        color: AppTheme.withAlpha(AppTheme.surfaceContainer, board.cellFillAlpha)
                        Text {
                            anchors.centerIn: parent
                            text: parent.number
                            color: AppTheme.onSurface
                            font.bold: true
                        }
                    }
                }
            }
        }
        Flickable {
            id: body
            objectName: "boardBody"
            x: 40
            y: 26
            width: parent.width - 40
            height: parent.height - 26
            contentWidth: board.columnCount * board.columnWidth
            contentHeight: board.rowCount * 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                Repeater {
                    model: board.rows
                    Row {
                        id: boardRow
                        required property bool closed
                        required property var marks
                        required property int index
                        Repeater {
                            model: board.columnCount
                            Cell {
                                required property int index
                                width: board.columnWidth
                                height: 40
                                struck: boardRow.closed
                                color: board.highlighted(index)
                                       ? board.participantColor(index, 80, 45)
                                       : AppTheme.withAlpha(AppTheme.surfaceContainer, (AppTheme.dark ? 28 : 55) / 255)
                                CricketMarks {
                                    anchors.fill: parent
                                    count: index < boardRow.marks.length ? boardRow.marks[index] : 0
                                }
                                MouseArea {
                                    objectName: "boardCell" + boardRow.index + "_" + index
                                    anchors.fill: parent
                                    onClicked: board.participantTapped(board.participants.get(index).uid)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
