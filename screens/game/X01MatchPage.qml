import QtQuick
import Quorvel.Game
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components

// The X01 match: the participant cards, the shown participant's visit bar and score log over (or
// beside, in landscape) the pad of the match's input type; the controller's questions as dialogs,
// the bot's throw as an overlay and the finished match with its save. Keys reach the number pad
// only while this page is on top and no dialog of its own is open.
Item {
    id: page
    objectName: "x01MatchPage"
    required property X01MatchFace match
    readonly property bool landscape: width > height
    readonly property bool dialogOpen: checkoutDialog.visible || atDoubleDialog.visible || finishedDialog.visible
    property bool saveFailed: false
    property bool tutorialDone: false
    readonly property bool tutorialPending: AppSettings.isLoaded && AppSettings.showTutorial && !tutorialDone

    function findNamed(root, name) {
        if (!root) return null
        for (let i = 0; i < root.children.length; ++i) {
            const child = root.children[i]
            if (child.objectName === name) return child
            const found = findNamed(child, name)
            if (found) return found
        }
        return null
    }

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: function(event) {
        const topmost = AppRouter.currentName === "X01Match" && !page.dialogOpen && !page.tutorialPending
        event.accepted = page.match.handleKey(event.key, event.modifiers, event.isAutoRepeat, topmost,
                                              page.Window.activeFocusItem)
    }

    Connections {
        target: page.match
        function onAskCheckoutDarts(minDarts, maxAtDouble) { checkoutDialog.open(minDarts, maxAtDouble) }
        function onAskDartsAtDouble(maxAtDouble) { atDoubleDialog.open(maxAtDouble) }
        function onMatchFinished() {
            page.saveFailed = false
            finishedDialog.visible = true
        }
        function onSaveFailed() {
            page.saveFailed = true
            StatusToast.showError(L10n.matchNotSaved)
        }
        function onScoreNotAllowed(total) {
            StatusToast.showError(L10n.doubleInRequired + " \"" + total + "\" is not allowed!")
        }
    }

    Component {
        id: cardComponent
        X01ParticipantCard {
            row: parent ? parent.modelData : ({})
            onTapped: function(uid) { page.match.viewParticipant(uid) }
            onMemberPicked: function(uid) { page.match.selectTeamMember(uid) }
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 8
        columns: page.landscape ? 2 : 1
        columnSpacing: 8
        rowSpacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "setLegText"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: L10n.matchSet + " " + page.match.currentSet + " · " + L10n.leg + " " + page.match.currentLeg
                    color: AppTheme.onSurfaceVariant
                    font.pixelSize: AppTheme.fontSizes.titleMedium
                    elide: Text.ElideRight
                }
                GameActionButton {
                    id: statsButton
                    objectName: "detailedStatsButton"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    icon: "chart"
                    label: L10n.goToDetailedStats
                    iconSize: 15
                    flat: true
                    onTapped: AppRouter.push("/game/x01/match/stats", page.match.statsParticipants())
                }
            }
            ParticipantsPager {
                id: pager
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(page.landscape ? 130 : 140, page.landscape ? 170 : 190, 1.22)
                model: page.match.participants
                highlightedIndex: page.match.highlightedIndex
                card: cardComponent
            }
            X01VisitBar {
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(96, 130, 1.18)
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                match: page.match
            }
            X01ScoreLogView {
                id: scoreLogView
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 40
                rows: page.match.scoreLog
            }
        }
        Loader {
            id: padLoader
            objectName: "padLoader"
            Layout.fillWidth: !page.landscape
            Layout.fillHeight: page.landscape
            Layout.preferredWidth: Math.min(page.width * 0.4, AppTheme.responsiveSizeOf(560))
            Layout.preferredHeight: Math.min(page.height * (AppTheme.wide ? 0.34 : 0.38),
                                             AppTheme.wide ? AppTheme.responsiveSizeOf(520) : page.height)
            sourceComponent: page.match.dartInput ? dartPad : numberPad
        }
    }
    Component {
        id: numberPad
        X01NumberPad { match: page.match }
    }
    Component {
        id: dartPad
        X01DartPad { match: page.match }
    }

    BotThrowingOverlay {
        objectName: "botOverlay"
        anchors.fill: parent
        visible: page.match.botThrowing
        botName: page.match.throwingBotName
    }

    Loader {
        objectName: "tutorialLoader"
        anchors.fill: parent
        active: page.tutorialPending
        sourceComponent: GameTutorialOverlay {
            steps: [
                {target: pager, title: L10n.activePlayer, text: L10n.activePlayerBadgeHint},
                {target: page.findNamed(padLoader.item, "checkKey"), title: L10n.checkScore, text: L10n.checkScoreHint},
                {target: page.findNamed(padLoader.item, "removeKey"), title: L10n.removeScore, text: L10n.removeLastScoreHint},
                {target: statsButton, title: L10n.goToDetailedStats, text: L10n.matchStatsHint},
                {target: scoreLogView, title: L10n.scoreLog, text: L10n.scoreLogHint},
                {target: page.findNamed(padLoader.item, "inputTypeKey"), title: L10n.changeInputType, text: L10n.switchInputPadHint}
            ]
            onFinished: function(showAgain) {
                page.tutorialDone = true
                AppSettings.setShowTutorial(showAgain)
                page.forceActiveFocus()
            }
        }
    }

    X01CheckoutDartsDialog {
        id: checkoutDialog
        objectName: "checkoutDialog"
        onAnswered: function(darts, onDouble) { page.match.answerCheckoutDarts(darts, onDouble); page.forceActiveFocus() }
    }
    X01DartsAtDoubleDialog {
        id: atDoubleDialog
        objectName: "atDoubleDialog"
        onAnswered: function(onDouble) { page.match.answerDartsAtDouble(onDouble); page.forceActiveFocus() }
    }
    MatchFinishedDialog {
        id: finishedDialog
        objectName: "finishedDialog"
        winnerName: page.match.winnerName
        saving: page.match.saving
        saved: page.match.saved
        saveFailed: page.saveFailed
        onRetrySave: { page.saveFailed = false; page.match.saveMatch() }
        onRematchRequested: { page.match.rematch(); page.forceActiveFocus() }
        onStatisticsRequested: AppRouter.push("/game/x01/match/stats", page.match.statsParticipants())
        onHomeRequested: AppRouter.replace("Root")
    }
}
