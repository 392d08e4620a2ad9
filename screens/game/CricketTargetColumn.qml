import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// The target board: a row per enabled number, a column per participant (at most six in view, more
// scroll sideways) under a fixed header row and beside a fixed number column. A closed number's
// row is struck through; with two or more participants the viewed one (else the one to throw) is
// highlighted. A tap on a participant's header or cells toggles viewing that participant. Shows
// nothing until its area is measured (a non-zero size).
Item {
    id: board
    property var rows: []
    property var participants: []
    property int highlightedIndex: -1
    readonly property bool measured: width > 0 && height > 0
    readonly property real columnWidth: (width - 40) / Math.max(1, Math.min(participants.length, 6))
    readonly property real tableHeight: Math.max(26, Math.min(height - 8, rows.length * 40 + 26))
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

    function highlighted(index) { return participants.length > 1 && index === highlightedIndex }
    function participantColor(index, darkAlpha, lightAlpha) {
        return AppTheme.withAlpha(participants[index].color, (AppTheme.dark ? darkAlpha : lightAlpha) / 255)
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
            contentWidth: board.participants.length * board.columnWidth
            contentX: body.contentX
            interactive: false
            clip: true
            Row {
                Repeater {
                    model: board.participants
                    Cell {
                        required property var modelData
                        required property int index
                        width: board.columnWidth
                        height: 26
                        color: board.highlighted(index) ? board.participantColor(index, 90, 50)
                                                        : AppTheme.withAlpha(AppTheme.surfaceContainer, board.cellFillAlpha)
                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            text: modelData.name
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
                            onClicked: board.participantTapped(modelData.uid)
                            ToolTip.visible: containsMouse
                            ToolTip.delay: 600
                            ToolTip.text: modelData.name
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
            contentHeight: board.rows.length * 40
            contentY: body.contentY
            interactive: false
            clip: true
            Column {
                Repeater {
                    model: board.rows
                    Cell {
                        required property var modelData
                        width: 40
                        height: 40
                        struck: modelData.closed
                        color: AppTheme.withAlpha(AppTheme.surfaceContainer, board.cellFillAlpha)
                        Text {
                            anchors.centerIn: parent
                            text: String(modelData.number)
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
            contentWidth: board.participants.length * board.columnWidth
            contentHeight: board.rows.length * 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                Repeater {
                    model: board.rows
                    Row {
                        id: boardRow
                        required property var modelData
                        required property int index
                        Repeater {
                            model: board.participants.length
                            Cell {
                                required property int index
                                width: board.columnWidth
                                height: 40
                                struck: boardRow.modelData.closed
                                color: board.highlighted(index)
                                       ? board.participantColor(index, 80, 45)
                                       : AppTheme.withAlpha(AppTheme.surfaceContainer, (AppTheme.dark ? 28 : 55) / 255)
                                CricketMarks {
                                    anchors.fill: parent
                                    count: boardRow.modelData.marks[index] !== undefined ? boardRow.modelData.marks[index] : 0
                                }
                                MouseArea {
                                    objectName: "boardCell" + boardRow.index + "_" + index
                                    anchors.fill: parent
                                    onClicked: board.participantTapped(board.participants[index].uid)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
