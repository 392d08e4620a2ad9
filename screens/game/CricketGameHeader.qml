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
    component ActionButton: IconKey {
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
            text: "Sets: " + header.match.setsText
        }
        MatchInfoText {
            objectName: "legsText"
            Layout.preferredWidth: 3
            text: "Legs: " + header.match.legsText
        }
    }
    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 2; Layout.topMargin: 0; color: AppTheme.outline }
    CricketActivePlayerPanel {
        id: panelItem
        Layout.fillWidth: true
        Layout.preferredHeight: AppTheme.responsiveChoice(header.landscape ? 125 : 155, header.landscape ? 180 : 230, 1.22)
        participants: header.match.participantModel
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
                team: header.match.shownTeam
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
                HoverToolTip {
                    hovered: parent.containsMouse
                    text: L10n.participantsLabel
                }
                onClicked: participantsSheet.open()
            }
        }
    }

    // The shown participant's log, following the controller while open.
    BottomSheet {
        id: scoreLogSheet
        objectName: "scoreLogSheet"
        title: L10n.scoreLog
        heightRatio: 0.6
        CricketScoreLogList {
            anchors.fill: parent
            anchors.margins: 16
            match: header.match
        }
    }
    PlayOrderSheet {
        id: participantsSheet
        objectName: "participantsSheet"
        participants: header.match.participantModel
        tinted: true
        wideMaxHeight: Infinity
    }
}
