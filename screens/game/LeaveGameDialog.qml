import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Game

// Asked before an unfinished match page goes: leave, save and leave, or stay. The request carries
// out the choice. A tap outside or Escape stays on the page. It opens with the focus on Cancel, so a
// stray Enter keeps the match.
ModalDialogFrame {
    id: dialog
    property LeaveMatchRequest request: null
    readonly property bool hasChoices: request !== null && request.hasChoices

    dismissible: true
    boxRadius: 12
    // Wide enough for the three answers in one row in every language, as far as the window allows.
    boxWidth: Math.min(width - 48, Math.max(420, buttons.used + 4 * 16 + 2 * boxPadding))
    initialFocus: cancelButton
    function dismiss() { if (dialog.request !== null) dialog.request.stay() }
    onBarrierTapped: dialog.dismiss()

    ColumnLayout {
        visible: dialog.hasChoices
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16

        Text {
            objectName: "leaveTitle"
            Layout.fillWidth: true
            text: L10n.confirmExit
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleLarge
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.confirmCloseMatchQuestion
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        // One row with equal space around each button; a language whose labels do not fit in one
        // row wraps them, still centred.
        Flow {
            id: buttons
            Layout.fillWidth: true
            readonly property real used: cancelButton.implicitWidth + exitButton.implicitWidth
                                         + saveButton.implicitWidth
            readonly property bool oneRow: used + 4 * 8 <= width
            spacing: oneRow ? (width - used) / 4 : 8
            leftPadding: oneRow ? spacing : Math.max(0, (width - Math.min(width, used)) / 2)
            Button {
                id: cancelButton
                objectName: "leaveCancel"
                flat: true
                text: L10n.cancel
                onClicked: dialog.request.stay()
            }
            Button {
                id: exitButton
                objectName: "exitWithoutSaving"
                text: L10n.exit
                Material.background: "#EF5350"
                Material.foreground: "white"
                onClicked: dialog.request.leave()
            }
            Button {
                id: saveButton
                objectName: "quitAndSave"
                highlighted: true
                enabled: !(dialog.request !== null && dialog.request.saving)
                // A lone & would mark a shortcut and not show.
                text: L10n.quitAndSave.replace(/&/g, "&&")
                onClicked: dialog.request.saveAndLeave()
            }
        }
    }
}
