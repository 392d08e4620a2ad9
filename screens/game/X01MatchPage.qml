import QtQuick
import Quorvel.Game
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The X01 match: the participant cards, the shown participant's visit bar and score log over (or
// beside, in landscape) the pad of the match's input type; the controller's questions as dialogs,
// the bot's throw as an overlay and the finished match with its save. Keys reach the number pad
// only while this page is on top and no dialog of its own is open.
MatchPageFrame {
    id: page
    objectName: "x01MatchPage"
    required property X01MatchFace match
    readonly property bool landscape: width > height
    readonly property bool dialogOpen: checkoutDialog.visible || atDoubleDialog.visible || page.finishedShown
                                       || scoreLogSheet.opened || matchSettingsSheet.opened || playOrderSheet.opened
                                       || scoreLogSheet.visible || matchSettingsSheet.visible || playOrderSheet.visible
    winnerName: match.winnerName
    saving: match.saving
    saved: match.saved
    botThrowing: match.botThrowing
    botName: match.throwingBotName
    tutorialSteps: [
        {target: pager, title: L10n.activePlayer, text: L10n.activePlayerBadgeHint},
        {target: page.findNamed(padLoader.item, "checkKey"), title: L10n.checkScore, text: L10n.checkScoreHint},
        {target: page.findNamed(padLoader.item, "removeKey"), title: L10n.removeScore, text: L10n.removeLastScoreHint},
        {target: statsButton, title: L10n.goToDetailedStats, text: L10n.matchStatsHint},
        {target: scoreLogButton, title: L10n.scoreLogAlt, text: L10n.scoreLogHint},
        {target: page.findNamed(padLoader.item, "inputTypeKey"), title: L10n.changeInputType, text: L10n.switchInputPadHint}
    ]
    onRetrySaveRequested: match.saveMatch()
    onRematchRequested: match.rematch()
    onStatisticsRequested: match.openStatistics()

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
        const topmost = page.match.isTopPage() && !page.dialogOpen && !page.tutorialPending
        event.accepted = page.match.handleKey(event.key, event.modifiers, event.isAutoRepeat, topmost,
                                              page.Window.activeFocusItem)
    }

    Connections {
        target: page.match
        function onAskCheckoutDarts(minDarts, maxAtDouble) { checkoutDialog.open(minDarts, maxAtDouble) }
        function onAskDartsAtDouble(maxAtDouble) { atDoubleDialog.open(maxAtDouble) }
        function onMatchFinished() { page.showFinished() }
        function onSaveFailed(diskFull) { page.showSaveFailed(diskFull) }
        function onScoreNotAllowed(total) {
            StatusToast.showError(L10n.doubleInRequired + " \"" + total + "\" is not allowed!")
        }
    }

    Component {
        id: cardComponent
        X01ParticipantCard {
            row: parent ? parent.modelData : ({})
            match: page.match
            onTapped: function(uid) { page.match.viewParticipant(uid) }
        }
    }

    // Heights of the scoreboard: the participant cards over the bar of controls. The scoreboard
    // keeps its preferred height while that leaves `reserve` for the visit panel; on shorter windows
    // it gives way down to `floor`; it never grows above its preferred height.
    readonly property real barHeight: AppTheme.responsiveChoice(32, 45, 1.18)
    readonly property real barGap: 4
    readonly property real panelHeight: page.landscape ? AppTheme.responsiveChoice(130, 190, 1.22)
                                                       : AppTheme.responsiveChoice(180, 250, 1.22)
    readonly property real scoreboardPreferred: panelHeight + barHeight + barGap
    readonly property real reserve: page.landscape ? AppTheme.responsiveChoice(150, 200, 1.18)
                                                   : AppTheme.responsiveChoice(140, 180, 1.18)
    readonly property real floor: page.landscape ? AppTheme.responsiveChoice(110, 150, 1.18)
                                                 : AppTheme.responsiveChoice(120, 160, 1.18)
    readonly property real scoreboardHeight: {
        const available = page.landscape ? page.height : page.height - padLoader.height
        const height = Math.min(scoreboardPreferred, Math.max(floor, available - reserve))
        return height > 0 ? height : scoreboardPreferred
    }
    // The pad's share of the window: a column beside the scoreboard in landscape, a band under it
    // otherwise.
    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property real windowHeight: Window.height > 0 ? Window.height : height
    readonly property real padWidth: Math.min(windowWidth * 0.4, AppTheme.responsiveSizeOf(560))
    readonly property real padHeight: AppTheme.wide ? Math.min(windowHeight * 0.34, AppTheme.responsiveSizeOf(520))
                                                    : windowHeight * 0.38

    component BarButton: IconKey {
        Layout.preferredWidth: AppTheme.responsiveChoice(42, 60, 1.18)
        Layout.fillHeight: true
        iconSize: 15
        flat: true
        iconColor: AppTheme.primary
    }
    component OutlinedBarButton: BarButton {
        border.width: 1.5
        border.color: AppTheme.withAlpha(AppTheme.primary, 180 / 255)
    }

    Item {
        id: scoreArea
        objectName: "scoreArea"
        x: page.landscape && page.LayoutMirroring.enabled ? padLoader.width : 0
        y: 0
        width: page.landscape ? page.width - padLoader.width : page.width
        height: page.landscape ? page.height : page.height - padLoader.height

        ColumnLayout {
            id: scoreboard
            objectName: "scoreboard"
            width: parent.width
            height: page.scoreboardHeight
            spacing: 0
            ParticipantsPager {
                id: pager
                objectName: "activePlayerPanel"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(0, Math.min(page.panelHeight, scoreboard.height - page.barHeight - page.barGap))
                visible: Layout.preferredHeight > 0
                model: page.match.participantModel
                highlightedIndex: page.match.highlightedIndex
                card: cardComponent
            }
            RowLayout {
                id: bar
                objectName: "scoreboardBar"
                Layout.fillWidth: true
                Layout.preferredHeight: page.barHeight
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.bottomMargin: page.barGap
                spacing: 4
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    TeamPlayerPlaceholder {
                        objectName: "teamPlaceholder"
                        anchors.fill: parent
                        visible: !page.match.shownTeam
                        text: L10n.playerLabel
                    }
                    TeamPlayerSelector {
                        objectName: "x01MemberSelector"
                        anchors.fill: parent
                        visible: !!page.match.shownTeam
                        team: page.match.shownTeam
                        readOnly: page.match.shownTeamReadOnly
                        editable: true
                        fieldHeight: page.barHeight
                        onPicked: function(uid) { page.match.selectTeamMember(uid) }
                    }
                }
                BarButton {
                    id: statsButton
                    objectName: "detailedStatsButton"
                    icon: "chart"
                    label: L10n.goToDetailedStats
                    onTapped: page.match.openStatistics()
                }
                BarButton {
                    id: scoreLogButton
                    objectName: "scoreLogButton"
                    icon: "receipt"
                    label: L10n.scoreLog
                    onTapped: if (page.match.openScoreLog()) scoreLogSheet.show(page.match.locked)
                }
                OutlinedBarButton {
                    objectName: "matchSettingsButton"
                    icon: "gear"
                    label: L10n.x01SettingsTitle
                    onTapped: matchSettingsSheet.show(page.landscape)
                }
                OutlinedBarButton {
                    objectName: "playOrderButton"
                    icon: "users"
                    label: L10n.x01ParticipantsTitle
                    onTapped: playOrderSheet.open()
                }
            }
        }
        X01VisitBar {
            objectName: "scorePanel"
            x: 4
            y: scoreboard.height + 2
            width: parent.width - 8
            height: Math.max(0, parent.height - scoreboard.height - 4)
            match: page.match
        }
    }
    Loader {
        id: padLoader
        objectName: "padLoader"
        // Beside the scores on the side the page reads towards.
        x: page.landscape && !page.LayoutMirroring.enabled ? page.width - width : 0
        y: page.landscape ? 0 : page.height - height
        width: page.landscape ? page.padWidth : page.width
        height: page.landscape ? page.height : page.padHeight
        sourceComponent: page.match.dartInput ? dartPad : numberPad
    }
    Component {
        id: numberPad
        X01NumberPad { match: page.match }
    }
    Component {
        id: dartPad
        X01DartPad { match: page.match }
    }

    dialogs: [
        X01ScoreLogSheet {
            id: scoreLogSheet
            match: page.match
        },
        X01MatchSettingsSheet {
            id: matchSettingsSheet
            match: page.match
        },
        PlayOrderSheet {
            id: playOrderSheet
            objectName: "playOrderSheet"
            title: L10n.x01ParticipantsTitle
            participants: page.match.participantModel
        },
        // Both questions stand over the scores, clear of the pad's keys.
        X01CheckoutDartsDialog {
            id: checkoutDialog
            objectName: "checkoutDialog"
            centreOn: scoreArea
            onAnswered: function(darts, onDouble) { page.match.answerCheckoutDarts(darts, onDouble) }
        },
        X01DartsAtDoubleDialog {
            id: atDoubleDialog
            objectName: "atDoubleDialog"
            centreOn: scoreArea
            onAnswered: function(onDouble) { page.match.answerDartsAtDouble(onDouble) }
        }
    ]
}
