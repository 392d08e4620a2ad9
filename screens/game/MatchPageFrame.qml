import QtQuick
import QtQuick.Controls
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// What the three match pages share around their own board and pad (the frame's children): the bot's
// throw as an overlay, the tour while the settings ask for it, the page's own dialogs (`dialogs`,
// above the tour) and the finished match with its save; a failed save says so in a toast and the
// dialog offers it again. The page binds its face's state and answers the frame's signals.
Item {
    id: frame
    default property alias content: body.data
    property alias dialogs: dialogLayer.data

    property string winnerName
    property bool saving: false
    property bool saved: false
    property bool botThrowing: false
    property string botName
    // The tour's steps ({target, title, text}); it waits while `tutorialReady` is false.
    property var tutorialSteps: []
    property bool tutorialReady: true

    property bool saveFailed: false
    property bool tutorialDone: false
    readonly property bool tutorialPending: AppSettings.isLoaded && AppSettings.showTutorial && !tutorialDone
    readonly property bool finishedShown: finishedDialog.visible

    signal retrySaveRequested()
    signal rematchRequested()
    signal statisticsRequested()
    signal tutorialFinished()

    // A replay that waited for the save closes the finished dialog once the new game has no winner.
    onWinnerNameChanged: if (winnerName === "" && finishedDialog.replayWaiting) finishedDialog.visible = false

    function showFinished() {
        saveFailed = false
        finishedDialog.visible = true
    }
    // A full disk is named, so that the user frees room before trying again.
    function showSaveFailed(diskFull) {
        saveFailed = true
        StatusToast.showError(diskFull ? L10n.matchNotSavedDiskFull : L10n.matchNotSaved)
    }

    // The keys are the match's whenever nothing stands over it. Whatever went from over it (a dialog
    // of its own or of the router, a sheet, the tour, a page pushed over it), however it went, the
    // focus it leaves lands on the page's entry, on a hidden dialog, on nothing, or on the button
    // whose click opened it (a click focuses a Controls button): none of these passes keys on to the
    // match. What the user chose stays: a dialog, tour or sheet that shows, a text field, a control
    // reached with Tab.
    function takeKeysBack() {
        if (!frame.visible || !frame.enabled || !frame.Window.active) return
        const focused = frame.Window.activeFocusItem
        // A button held down would lose its click with the focus: asked again once it is let go.
        if (focused && focused.pressed === true) {
            pressedRetry.restart()
            return
        }
        if (focused && focused.visible
                && (focused === frame || DialogKeys.heldByModal(focused)
                    || DialogKeys.inside(focused, frame.Overlay.overlay)
                    || focused.cursorPosition !== undefined || focused.visualFocus === true))
            return
        frame.forceActiveFocus()
    }
    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() { Qt.callLater(frame.takeKeysBack) }
    }
    Timer {
        id: pressedRetry
        interval: 100
        onTriggered: frame.takeKeysBack()
    }
    onVisibleChanged: if (visible) Qt.callLater(frame.takeKeysBack)
    onEnabledChanged: if (enabled) Qt.callLater(frame.takeKeysBack)

    Item {
        id: body
        anchors.fill: parent
    }

    BotThrowingOverlay {
        objectName: "botOverlay"
        anchors.fill: parent
        visible: frame.botThrowing
        botName: frame.botName
    }

    Loader {
        objectName: "tutorialLoader"
        anchors.fill: parent
        active: frame.tutorialPending && frame.tutorialReady
        sourceComponent: GameTutorialOverlay {
            steps: frame.tutorialSteps
            onFinished: function(showAgain) {
                frame.tutorialDone = true
                AppSettings.setShowTutorial(showAgain)
                frame.tutorialFinished()
            }
        }
    }

    Item {
        id: dialogLayer
        anchors.fill: parent
    }

    MatchFinishedDialog {
        id: finishedDialog
        objectName: "finishedDialog"
        winnerName: frame.winnerName
        saving: frame.saving
        saved: frame.saved
        saveFailed: frame.saveFailed
        onRetrySave: {
            frame.saveFailed = false
            frame.retrySaveRequested()
        }
        // A replay of a game not stored saves it first: a failure is told again.
        onRematchRequested: {
            frame.saveFailed = false
            frame.rematchRequested()
        }
        onStatisticsRequested: frame.statisticsRequested()
        onHomeRequested: Navigation.home()
    }
}
