import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components

// The X01 match: participant cards and the visit bar over the number pad (side by side in
// landscape), the score log, the controller's questions as dialogs and the finished match. Keys
// reach the pad only while this page is on top and no dialog of its own is open.
Item {
    id: page
    required property X01MatchFace match
    readonly property bool landscape: width > height
    readonly property bool dialogOpen: checkoutDialog.visible || atDoubleDialog.visible || finishedDialog.visible
    property bool saveFailed: false

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: function(event) {
        const topmost = AppRouter.currentName === "X01Match" && !page.dialogOpen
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

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: page.landscape ? 2 : 1
        columnSpacing: 12
        rowSpacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            spacing: 8

            Text {
                objectName: "setLegText"
                Layout.fillWidth: true
                text: L10n.matchSet + " " + page.match.currentSet + " · " + L10n.leg + " " + page.match.currentLeg
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.titleMedium
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: page.match.participants
                    X01ParticipantCard {
                        required property var modelData
                        width: page.landscape ? (parent.width - 8) / 2 : (parent.width - 8) / 2
                        row: modelData
                    }
                }
            }
            X01VisitBar {
                Layout.fillWidth: true
                match: page.match
            }
            X01ScoreLogView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 60
                rows: page.match.scoreLog
            }
        }
        X01NumberPad {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumHeight: page.landscape ? 0 : page.height * 0.45
            match: page.match
        }
    }

    Rectangle {
        visible: page.match.throwingBotName !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 8
        width: botText.implicitWidth + 32
        height: botText.implicitHeight + 16
        radius: height / 2
        color: AppTheme.surfaceContainerHighest
        Text {
            id: botText
            anchors.centerIn: parent
            text: page.match.throwingBotName
            textFormat: Text.PlainText
            color: AppTheme.onSurface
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
        onStatisticsRequested: AppRouter.push("/game/x01/match/stats")
        onClosed: page.forceActiveFocus()
    }
}
