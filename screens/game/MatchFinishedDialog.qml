import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Shown once a match is won, by all three match screens: the winner (as plain text), the save's
// progress, and the ways on: replay, the match statistics, home. It never claims a save it has not
// seen: while the save fails it says so and offers it again. A tap outside does not close it, nor
// does Escape; it opens with the focus on itself, so an Enter left over from the last visit
// chooses nothing; Tab reaches the three keys, each with its name as tooltip.
ModalDialogFrame {
    id: dialog
    property string winnerName
    property bool saving: false
    property bool saved: false
    property bool saveFailed: false
    // Replay pressed before the game was stored: the save runs first and the dialog stays until the
    // new game replaces this one, or shows the failure.
    property bool replayWaiting: false
    signal rematchRequested()
    signal retrySave()
    signal statisticsRequested()
    signal homeRequested()

    visible: false
    anchors.fill: parent
    initialFocus: dialog
    onVisibleChanged: replayWaiting = false
    onSaveFailedChanged: if (saveFailed) replayWaiting = false

    component ActionKey: IconKey {
        Layout.preferredWidth: 64
        Layout.preferredHeight: 64
        iconSize: 35
        tabStop: true
        // Below: the winner's name stands above the keys.
        toolTipSide: AppToolTip.Below
    }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: L10n.matchFinished
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "winnerText"
            Layout.fillWidth: true
            Layout.bottomMargin: 15
            // Opens with the quoted name, which must not turn a right-to-left line left to right.
            text: L10n.inTextDirection("\"" + dialog.winnerName + "\" " + L10n.wonTheMatch)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge * 1.2
            wrapMode: Text.Wrap
        }
        BusyIndicator {
            objectName: "savingIndicator"
            visible: dialog.saving
            running: dialog.saving
            Layout.alignment: Qt.AlignHCenter
        }
        RowLayout {
            visible: dialog.saveFailed && !dialog.saving
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: L10n.matchNotSaved
                color: AppTheme.error
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "retrySave"
                flat: true
                text: L10n.tryAgain
                onClicked: dialog.retrySave()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            ActionKey {
                objectName: "finishedReplay"
                icon: "undo"
                label: L10n.replay
                iconColor: "#673AB7"
                disabled: dialog.replayWaiting
                onTapped: {
                    if (dialog.saved) dialog.visible = false
                    else dialog.replayWaiting = true
                    dialog.rematchRequested()
                }
            }
            Item { Layout.fillWidth: true }
            ActionKey {
                objectName: "finishedStatistics"
                icon: "chart"
                label: L10n.statisticsLabel
                iconColor: "#FF9800"
                onTapped: dialog.statisticsRequested()
            }
            Item { Layout.fillWidth: true }
            ActionKey {
                objectName: "finishedHome"
                icon: "home"
                label: L10n.home
                iconColor: AppTheme.primary
                onTapped: dialog.homeRequested()
            }
            Item { Layout.fillWidth: true }
        }
    }
}
