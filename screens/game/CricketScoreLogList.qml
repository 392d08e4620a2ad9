import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.Components

// The shown participant's score log, a row per round: a column per team member (the participant
// alone for a player or bot) with that column's darts and the points they scored.
Item {
    id: list
    required property CricketMatchFace match
    readonly property RowListModel rounds: match.scoreLogRounds

    // The colour of a dart's text by its tone: treble, double, single bull, miss, other; an empty
    // slot is faded.
    function toneColor(tone) {
        switch (tone) {
        case -1: return AppTheme.withAlpha(AppTheme.outline, 120 / 255)
        case 0: return "#E040FB"
        case 1: return "#448AFF"
        case 2: return "#FF5252"
        case 3: return AppTheme.outline
        default: return AppTheme.onSurface
        }
    }

    Text {
        objectName: "noTurnsText"
        visible: list.rounds.count === 0
        anchors.centerIn: parent
        text: "No turns recorded yet"
        color: AppTheme.outline
    }
    ColumnLayout {
        visible: list.rounds.count > 0
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.preferredWidth: 45 }
            Repeater {
                model: list.match.scoreLogColumns
                Text {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    color: AppTheme.onSurfaceVariant
                    font.bold: true
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.outlineVariant }
        ListView {
            objectName: "scoreLogRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: list.rounds
            delegate: Item {
                id: round
                required property string label
                required property string tip
                // A column's {darts: three {text, tone}, empty, pointsText} each.
                required property var cells
                width: ListView.view.width
                implicitHeight: Math.max(36, cellsRow.implicitHeight + 8)
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.withAlpha(AppTheme.outline, 40 / 255)
                }
                RowLayout {
                    id: cellsRow
                    anchors.fill: parent
                    spacing: 0
                    Text {
                        Layout.preferredWidth: 45
                        text: round.label
                        color: AppTheme.onSurfaceVariant
                        font.weight: Font.DemiBold
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            HoverToolTip {
                                hovered: parent.containsMouse
                                text: round.tip
                                wait: 0
                            }
                        }
                    }
                    Repeater {
                        model: round.cells
                        ColumnLayout {
                            id: cell
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: 2
                            Text {
                                visible: cell.modelData.empty
                                Layout.alignment: Qt.AlignHCenter
                                text: "-"
                                color: AppTheme.withAlpha(AppTheme.outline, 80 / 255)
                            }
                            Flow {
                                visible: !cell.modelData.empty
                                Layout.fillWidth: true
                                spacing: 4
                                Repeater {
                                    model: cell.modelData.darts
                                    Row {
                                        id: dartCell
                                        objectName: "logDart"
                                        required property var modelData
                                        Text {
                                            objectName: "logDartLabel"
                                            text: dartCell.modelData.text
                                            color: list.toneColor(dartCell.modelData.tone)
                                            font.bold: dartCell.modelData.tone >= 0
                                        }
                                        Text {
                                            objectName: "logDartGain"
                                            visible: text !== ""
                                            text: dartCell.modelData.gain !== undefined ? dartCell.modelData.gain : ""
                                            color: "#4CAF50"
                                            font.bold: true
                                        }
                                    }
                                }
                            }
                            Text {
                                visible: cell.modelData.pointsText !== ""
                                Layout.alignment: Qt.AlignHCenter
                                text: cell.modelData.pointsText
                                color: "#4CAF50"
                                font.bold: true
                            }
                        }
                    }
                }
            }
        }
    }
}
