import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components

// Shown once a match is won: the winner (as plain text), whether the match is stored, and the way
// on. It only offers to save again while the save has failed; it never claims a save it has not seen.
ModalDialogFrame {
    id: dialog
    property string winnerName
    property bool saving: false
    property bool saved: false
    property bool saveFailed: false
    signal retrySave()
    signal statisticsRequested()
    signal closed()

    visible: false
    anchors.fill: parent

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: L10n.matchFinished
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "winnerText"
            Layout.fillWidth: true
            text: dialog.winnerName + " " + L10n.wonTheMatch
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleMedium
            wrapMode: Text.Wrap
        }
        BusyIndicator {
            visible: dialog.saving
            running: dialog.saving
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            visible: dialog.saveFailed && !dialog.saving
            Layout.fillWidth: true
            text: L10n.matchNotSaved
            color: AppTheme.error
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "retrySave"
                visible: dialog.saveFailed && !dialog.saving
                flat: true
                text: L10n.tryAgain
                onClicked: dialog.retrySave()
            }
            Button {
                objectName: "finishedStatistics"
                flat: true
                enabled: dialog.saved
                text: L10n.statisticsLabel
                onClicked: dialog.statisticsRequested()
            }
            Button {
                objectName: "finishedClose"
                flat: true
                text: L10n.closeLabel
                onClicked: { dialog.visible = false; dialog.closed() }
            }
        }
    }
}
