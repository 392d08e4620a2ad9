import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The Around-the-clock match: the participant cards, a header of the shown team's member and the
// display, statistics and participants buttons, the shown participant's targets as a list or a
// board, and the hit/miss pad; the bot's throw as an overlay and the finished match with its save.
MatchPageFrame {
    id: page
    objectName: "atcMatchPage"
    required property AtcMatchFace match
    readonly property bool landscape: width > height
    property bool showBoard: false
    winnerName: match.winnerName
    saving: match.saving
    saved: match.saved
    botThrowing: match.botThrowing
    botName: match.throwingBotName
    tutorialReady: match.hasShown
    tutorialSteps: [
        {target: pager, title: L10n.activePlayer, text: L10n.activePlayerBadgeHint},
        {target: hitMissPad.hitKey, title: L10n.checkScore, text: L10n.hitActiveTargetHint},
        {target: hitMissPad.undoKey, title: L10n.removeScore, text: L10n.removeLastScoreHint},
        {target: statsButton, title: L10n.goToDetailedStats, text: L10n.matchStatsHint}
    ]
    onRetrySaveRequested: match.saveMatch()
    onRematchRequested: match.rematch()
    onStatisticsRequested: match.openStatistics()
    readonly property real headerHeight: AppTheme.responsiveChoice(32, 45, 1.18)

    component HeaderButton: IconKey {
        Layout.preferredWidth: AppTheme.responsiveChoice(42, 60, 1.18)
        Layout.fillHeight: true
        iconSize: 15
    }

    Connections {
        target: page.match
        function onMatchFinished() { page.showFinished() }
        function onSaveFailed(diskFull) { page.showSaveFailed(diskFull) }
        // The notice opens with the English word "Set".
        function onSetWon() { StatusToast.showInfo(L10n.inTextDirection(L10n.setFinished)) }
    }

    Component {
        id: cardComponent
        AtcScoreboardRow {
            row: parent ? parent.modelData : ({})
            onTapped: function(uid) { page.match.viewParticipant(uid) }
        }
    }

    ColumnLayout {
        visible: page.match.hasShown
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        ParticipantsPager {
            id: pager
            Layout.fillWidth: true
            Layout.preferredHeight: page.landscape ? 120 : 160
            model: page.match.participantModel
            highlightedIndex: page.match.highlightedIndex
            card: cardComponent
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 4
            Layout.preferredHeight: page.headerHeight
            Layout.maximumHeight: page.headerHeight
            spacing: 4
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                TeamPlayerPlaceholder {
                    anchors.fill: parent
                    visible: !page.match.shownTeam
                    text: L10n.playerLabel
                }
                TeamPlayerSelector {
                    objectName: "atcMemberSelector"
                    anchors.fill: parent
                    visible: !!page.match.shownTeam
                    team: page.match.shownTeam
                    readOnly: page.match.shownTeamReadOnly
                    editable: true
                    fieldHeight: page.headerHeight
                    onPicked: function(uid) { page.match.selectTeamMember(uid) }
                }
            }
            HeaderButton {
                objectName: "displayToggle"
                icon: page.showBoard ? "grid" : "bullseye"
                iconSize: page.showBoard ? 17 : 15
                label: L10n.aroundTheClockLabel
                onTapped: page.showBoard = !page.showBoard
            }
            HeaderButton {
                id: statsButton
                objectName: "detailedStatsButton"
                icon: "chart"
                label: L10n.goToDetailedStats
                onTapped: page.match.openStatistics()
            }
            HeaderButton {
                objectName: "participantsButton"
                icon: "users"
                label: L10n.participantsLabel
                onTapped: participantsSheet.open()
            }
        }
        Loader {
            objectName: "targetDisplay"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 16
            sourceComponent: page.showBoard ? boardComponent : listComponent
        }
        AtcHitMissPad {
            id: hitMissPad
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            match: page.match
        }
    }
    Component {
        id: listComponent
        AtcTargetList { match: page.match }
    }
    Component {
        id: boardComponent
        AtcTargetBoard { match: page.match }
    }

    PlayOrderSheet {
        id: participantsSheet
        objectName: "atcParticipantsSheet"
        participants: page.match.participantModel
    }
}
