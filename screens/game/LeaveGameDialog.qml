import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Game

// Asked before an unfinished match page goes: leave, save and leave, or stay. The request carries
// out the choice. Without choices (the route got no match) a tap anywhere keeps the page; Escape
// always does.
ModalDialogFrame {
    id: dialog
    property LeaveMatchRequest request: null
    readonly property bool hasChoices: request !== null && request.hasChoices

    dismissible: true
    function dismiss() { if (dialog.request !== null) dialog.request.stay() }
    onBarrierTapped: if (!dialog.hasChoices) dialog.dismiss()

    ColumnLayout {
        visible: dialog.hasChoices
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: L10n.confirmExit
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.confirmCloseMatchQuestion
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button { flat: true; text: L10n.cancel; onClicked: dialog.request.stay() }
            Button { objectName: "exitWithoutSaving"; flat: true; text: L10n.exit; onClicked: dialog.request.leave() }
            Button {
                objectName: "quitAndSave"
                flat: true
                enabled: !(dialog.request !== null && dialog.request.saving)
                // A lone & would mark a shortcut and not show.
                text: L10n.quitAndSave.replace(/&/g, "&&")
                onClicked: dialog.request.saveAndLeave()
            }
        }
    }
}
