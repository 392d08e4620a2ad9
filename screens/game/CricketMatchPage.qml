import QtQuick
import Quorvel.Game
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The Cricket match: the header and the target board beside (landscape, 5 : 3) or above (portrait,
// 6 : 3) the pad; toasts for a started game, a won leg and set; the board scrolls to the thrower's
// column and to the row of each dart; the bot's throw as an overlay, the tour, and the finished
// match with its save.
MatchPageFrame {
    id: page
    objectName: "cricketMatchPage"
    required property CricketMatchFace match
    readonly property bool landscape: width > height
    winnerName: match.winnerName
    saving: match.saving
    saved: match.saved
    botThrowing: match.botThrowing
    botName: match.throwingBotName
    tutorialSteps: [
        {target: header.panel, title: L10n.activePlayer, text: L10n.activePlayerBadgeHint},
        {target: pad.checkKey, title: L10n.checkScore, text: L10n.dartPadHint},
        {target: pad.clearKey, title: L10n.removeScore, text: L10n.removeLastScoreHintAlt},
        {target: header.statsButton, title: L10n.goToDetailedStats, text: L10n.matchStatsHintAlt},
        {target: header.scoreLogButton, title: L10n.scoreLogAlt, text: L10n.scoreLogHintAlt}
    ]
    onRetrySaveRequested: match.saveMatch()
    onRematchRequested: match.rematch()
    onStatisticsRequested: match.openStatistics()

    Connections {
        target: page.match
        function onMatchStarted() { StatusToast.showInfo(L10n.gameStarted) }
        // The notices open with the English word "Leg" or "Set".
        function onLegWon() { StatusToast.showInfo(L10n.inTextDirection(L10n.legFinished)) }
        function onSetWon() { StatusToast.showInfo(L10n.inTextDirection(L10n.setFinished)) }
        function onParticipantIndexShown(index) { board.scrollToColumn(index) }
        function onNumberRowShown(row) { board.scrollToRow(row) }
        function onMatchFinished() { page.showFinished() }
        function onSaveFailed(diskFull) { page.showSaveFailed(diskFull) }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 4
        columns: page.landscape ? 2 : 1
        columnSpacing: 8
        rowSpacing: 4

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: page.landscape ? 5 : 1
            Layout.preferredHeight: page.landscape ? 1 : 6
            spacing: 4
            CricketGameHeader {
                id: header
                Layout.fillWidth: true
                Layout.fillHeight: false
                match: page.match
                landscape: page.landscape
                onParticipantTapped: function(uid) { page.match.toggleViewed(uid) }
                onStatisticsRequested: page.match.openStatistics()
            }
            CricketTargetColumn {
                id: board
                Layout.fillWidth: true
                Layout.fillHeight: true
                rows: page.match.boardModel
                participants: page.match.participantModel
                highlightedIndex: page.match.highlightedIndex
                onParticipantTapped: function(uid) { page.match.toggleViewed(uid) }
            }
        }
        CricketInputPad {
            id: pad
            objectName: "cricketPad"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: page.landscape ? 3 : 1
            Layout.preferredHeight: page.landscape ? 1 : 3
            match: page.match
            landscape: page.landscape
        }
    }
}
