import QtQuick
import Quorvel.Game
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The top of the Cricket match screen: the set and leg, the participant cards, and the action row
// (the shown team's thrower, detailed statistics, score log, participants in play order).
ColumnLayout {
    id: header
    required property CricketMatchFace match
    property bool landscape: true
    readonly property Item panel: panelItem
    readonly property Item statsButton: statsItem
    readonly property Item scoreLogButton: logItem
    signal participantTapped(string uid)
    signal statisticsRequested()
    spacing: 0

    component MatchInfoText: Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppTheme.onSurface
    }
    component ActionButton: GameActionButton {
        Layout.preferredWidth: AppTheme.responsiveChoice(42, 60, 1.18)
        Layout.fillHeight: true
        iconSize: 15
        flat: true
        iconColor: AppTheme.primary
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.preferredHeight: 18
        MatchInfoText {
            objectName: "setsText"
            Layout.preferredWidth: 2
            text: "Sets: " + header.match.currentSet + "/" + header.match.sets
        }
        MatchInfoText {
            objectName: "legsText"
            Layout.preferredWidth: 3
            text: "Legs: " + header.match.currentLeg + "/" + header.match.legs
        }
    }
    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 2; Layout.topMargin: 0; color: AppTheme.outline }
    CricketActivePlayerPanel {
        id: panelItem
        Layout.fillWidth: true
        Layout.preferredHeight: AppTheme.responsiveChoice(header.landscape ? 125 : 155, header.landscape ? 180 : 230, 1.22)
        participants: header.match.participants
        highlightedIndex: header.match.highlightedIndex
        onParticipantTapped: function(uid) { header.participantTapped(uid) }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: false
        Layout.preferredHeight: AppTheme.responsiveChoice(32, 45, 1.18)
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        spacing: 4
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TeamPlayerSelector {
                visible: header.match.shownTeam !== null && header.match.shownTeam !== undefined
                anchors.verticalCenter: parent.verticalCenter
                team: visible ? header.match.shownTeam : ({})
                fieldHeight: parent.height
            }
        }
        ActionButton {
            id: statsItem
            objectName: "detailedStatsButton"
            icon: "chart"
            label: L10n.goToDetailedStats
            onTapped: header.statisticsRequested()
        }
        ActionButton {
            id: logItem
            objectName: "scoreLogButton"
            icon: "receipt"
            label: L10n.scoreLog
            onTapped: if (header.match.openScoreLog()) scoreLogSheet.open()
        }
        Rectangle {
            objectName: "participantsButton"
            Layout.preferredWidth: AppTheme.responsiveChoice(42, 60, 1.18)
            Layout.fillHeight: true
            radius: 10
            color: "transparent"
            border.width: 1.5
            border.color: AppTheme.withAlpha(AppTheme.primary, 180 / 255)
            AppIcon { anchors.centerIn: parent; name: "users"; size: 15; color: AppTheme.primary }
            Accessible.role: Accessible.Button
            Accessible.name: L10n.participantsLabel
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                ToolTip.visible: containsMouse
                ToolTip.delay: 600
                ToolTip.text: L10n.participantsLabel
                onClicked: {
                    participantsSheet.rows = header.match.participants
                    participantsSheet.open()
                }
            }
        }
    }

    // The shown participant's log, following the controller while open.
    GameBottomSheet {
        id: scoreLogSheet
        objectName: "scoreLogSheet"
        title: L10n.scoreLog
        sheetHeight: parent ? parent.height * 0.6 : -1
        CricketScoreLogList {
            anchors.fill: parent
            anchors.margins: 16
            log: header.match.scoreLog
        }
    }
    // The participants in play order as they were when the sheet opened.
    GameBottomSheet {
        id: participantsSheet
        objectName: "participantsSheet"
        property var rows: []
        title: L10n.participantsLabel
        sheetHeight: parent ? parent.height * 0.42 : -1
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: participantsSheet.rows
                delegate: Item {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    height: 56
                    Rectangle {
                        visible: index > 0
                        x: 16
                        width: parent.width - 32
                        height: 1
                        color: AppTheme.withAlpha(AppTheme.outline, 50 / 255)
                    }
                    RowLayout {
                        anchors.fill: parent
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            radius: 16
                            color: AppTheme.withAlpha(modelData.color, 45 / 255)
                            Text { anchors.centerIn: parent; text: String(index + 1); color: AppTheme.onSurface }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.onSurface
                                font.bold: true
                            }
                            Row {
                                spacing: 6
                                Text {
                                    visible: modelData.current === true
                                    text: L10n.active
                                    color: AppTheme.primary
                                    font.pixelSize: AppTheme.fontSizes.labelSmall
                                }
                                Text {
                                    visible: modelData.startedFirst === true
                                    text: L10n.startedFirst
                                    color: AppTheme.secondary
                                    font.pixelSize: AppTheme.fontSizes.labelSmall
                                }
                            }
                        }
                        Text { text: String(modelData.totalScore); color: AppTheme.onSurface; font.bold: true }
                    }
                }
            }
        }
    }
}
