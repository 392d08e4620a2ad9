import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// The score log of one participant, a row per round: a column per team member (the participant
// alone for a player or bot) with that column's darts and the points they scored. `log` is
// {columns: [names], rows: [[{darts: [{label, tone, score}], points}]]}.
Item {
    id: list
    property var log: ({})
    readonly property var columns: log && log.columns ? log.columns : []
    readonly property var rows: log && log.rows ? log.rows : []

    // The colour of a dart's text by its tone: treble, double, single bull, miss, other.
    function toneColor(tone) {
        switch (tone) {
        case 0: return "#E040FB"
        case 1: return "#448AFF"
        case 2: return "#FF5252"
        case 3: return AppTheme.outline
        default: return AppTheme.onSurface
        }
    }

    Text {
        objectName: "noTurnsText"
        visible: list.rows.length === 0
        anchors.centerIn: parent
        text: "No turns recorded yet"
        color: AppTheme.outline
    }
    ColumnLayout {
        visible: list.rows.length > 0
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Item { Layout.preferredWidth: 45 }
            Repeater {
                model: list.columns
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
            model: list.rows
            delegate: Item {
                id: round
                required property var modelData
                required property int index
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
                        text: "R" + (round.index + 1)
                        color: AppTheme.onSurfaceVariant
                        font.weight: Font.DemiBold
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            ToolTip.visible: containsMouse
                            ToolTip.text: "Round " + (round.index + 1)
                        }
                    }
                    Repeater {
                        model: round.modelData
                        ColumnLayout {
                            id: cell
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: 2
                            Text {
                                visible: cell.modelData.darts.length === 0
                                Layout.alignment: Qt.AlignHCenter
                                text: "-"
                                color: AppTheme.withAlpha(AppTheme.outline, 80 / 255)
                            }
                            Flow {
                                visible: cell.modelData.darts.length > 0
                                Layout.fillWidth: true
                                spacing: 4
                                Repeater {
                                    model: 3
                                    Text {
                                        required property int index
                                        readonly property var dart: cell.modelData.darts[index]
                                        text: dart === undefined ? "-"
                                              : dart.label + (dart.score >= 1 ? " (+" + dart.score + ")" : "")
                                        color: dart === undefined ? AppTheme.withAlpha(AppTheme.outline, 120 / 255)
                                                                  : list.toneColor(dart.tone)
                                        font.bold: dart !== undefined
                                    }
                                }
                            }
                            Text {
                                visible: cell.modelData.points > 0
                                Layout.alignment: Qt.AlignHCenter
                                text: "+" + cell.modelData.points + " pts"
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
