import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The shown participant's visits of the leg as they were when the sheet opened (the face's score
// log): one column per member, the members' averages, then one row per round with each visit's
// points, what was left, its darts and, when it was corrected, the totals it had before. Round 1
// heads the list; the sheet opens scrolled to the latest round.
BottomSheet {
    id: sheet
    objectName: "scoreLogSheet"
    required property X01MatchFace match
    property bool inputLocked: false
    readonly property real firstCell: 45

    // From its opening until it has opened, the list keeps its latest round in view, whatever its
    // layout does to its height meanwhile.
    property bool toLatest: false

    function show(locked) {
        inputLocked = locked
        toLatest = true
        open()
        rounds.showLatest()
    }
    onOpened: {
        rounds.showLatest()
        toLatest = false
    }
    onClosed: toLatest = false

    title: L10n.scoreLog
    heightRatio: 0.6
    wideMaxHeight: AppTheme.responsiveSizeOf(520)

    component MemberRow: Row {
        property real cellWidth: (width - sheet.firstCell) / Math.max(1, sheet.match.scoreLogColumns.count)
        width: parent ? parent.width : 0
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        MemberRow {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            width: sheet.width - 32
            Item { width: sheet.firstCell; height: 1 }
            Repeater {
                model: sheet.match.scoreLogColumns
                Text {
                    objectName: "logMemberName"
                    required property string name
                    width: parent.cellWidth
                    text: name
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.onSurface
                    font.bold: true
                }
            }
        }
        MemberRow {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            width: sheet.width - 32
            Text { width: sheet.firstCell; text: L10n.avg; color: AppTheme.onSurface; font.bold: true }
            Repeater {
                model: sheet.match.scoreLogColumns
                Text {
                    objectName: "logAverage"
                    required property string average
                    width: parent.cellWidth
                    text: average
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.primary
                    font.bold: true
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.outlineVariant }
        ListView {
            id: rounds
            objectName: "logRounds"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.match.scoreLogRounds
            function showLatest() {
                if (!sheet.toLatest || height <= 0) return
                forceLayout()
                positionViewAtEnd()
            }
            onHeightChanged: showLatest()
            onCountChanged: showLatest()
            delegate: Rectangle {
                id: round
                required property string label
                required property string tip
                // A visit's {shown, number, remaining, label, history} per member, or null.
                required property var cells
                width: ListView.view.width
                height: cells.implicitHeight + 8
                color: "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.withAlpha(AppTheme.outline, 40 / 255)
                }
                MemberRow {
                    id: cells
                    x: 16
                    y: 4
                    width: round.width - 32
                    Text {
                        objectName: "logRound"
                        width: sheet.firstCell
                        anchors.verticalCenter: parent.verticalCenter
                        text: round.label
                        color: AppTheme.onSurface
                        font.weight: Font.DemiBold
                        HoverHandler { id: roundHover }
                        HoverToolTip {
                            hovered: roundHover.hovered
                            text: round.tip
                            wait: 0
                        }
                    }
                    Repeater {
                        model: round.cells
                        Item {
                            id: cell
                            required property var modelData
                            readonly property bool hasVisit: modelData !== null && modelData !== undefined
                            readonly property list<string> history: hasVisit ? modelData.history : []
                            width: parent.cellWidth
                            implicitHeight: visitText.implicitHeight
                            height: implicitHeight
                            Rectangle {
                                anchors.fill: parent
                                radius: 6
                                color: AppTheme.withAlpha(AppTheme.primary, 0.12)
                                visible: tap.pressed && !sheet.inputLocked && cell.hasVisit
                            }
                            TapHandler { id: tap }
                            Column {
                                id: visitText
                                objectName: "logCell"
                                readonly property string shown: cell.hasVisit ? cell.modelData.shown : "-"
                                anchors.horizontalCenter: parent.horizontalCenter
                                Text {
                                    visible: !cell.hasVisit
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "-"
                                    color: AppTheme.withAlpha(AppTheme.outline, 80 / 255)
                                }
                                Row {
                                    visible: cell.hasVisit
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    // The visit and the score left after it read as one figure, left to
                                    // right in every language, as the scores on the cards do.
                                    LayoutMirroring.enabled: false
                                    Text {
                                        text: cell.hasVisit ? cell.modelData.number : ""
                                        color: AppTheme.onSurface
                                        font.weight: Font.ExtraBold
                                    }
                                    Text {
                                        text: cell.hasVisit ? cell.modelData.remaining : ""
                                        color: AppTheme.onSurface
                                    }
                                    Item {
                                        visible: cell.history.length > 1
                                        width: visible ? 22 : 0
                                        height: 18
                                        AppIcon {
                                            anchors.centerIn: parent
                                            name: "clock"
                                            size: 14
                                            color: "#9C27B0"
                                        }
                                        MouseArea {
                                            objectName: "logHistoryButton"
                                            anchors.fill: parent
                                            hoverEnabled: true
                                            onClicked: historyMenu.popup()
                                            HoverToolTip {
                                                hovered: parent.containsMouse
                                                text: L10n.scoreEditHistory
                                                wait: 0
                                            }
                                        }
                                        Menu {
                                            id: historyMenu
                                            objectName: "logHistoryMenu"
                                            Repeater {
                                                model: cell.history
                                                MenuItem {
                                                    required property string modelData
                                                    height: 18
                                                    padding: 0
                                                    contentItem: Text {
                                                        text: modelData
                                                        horizontalAlignment: Text.AlignHCenter
                                                        verticalAlignment: Text.AlignVCenter
                                                        elide: Text.ElideRight
                                                        color: AppTheme.onSurface
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                                Text {
                                    visible: cell.hasVisit && cell.modelData.label !== ""
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: cell.hasVisit ? cell.modelData.label : ""
                                    textFormat: Text.PlainText
                                    color: AppTheme.outline
                                    font.pixelSize: AppTheme.fontSizes.labelSmall
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
