import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Asked through the router before selected rows are removed: Confirm answers true, Cancel (and
// Escape) false. A tap outside does nothing. It opens with the focus on Cancel, so a stray Enter
// removes nothing; deleting takes the Confirm button.
ModalDialogFrame {
    id: dialog

    dismissible: true
    boxRadius: 12
    initialFocus: cancelButton
    function dismiss() { AppRouter.pop(false) }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16
        Text {
            Layout.fillWidth: true
            text: L10n.confirmRemoval
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleLarge
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.confirmRemoveSelectedQuestion
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                flat: true
                text: L10n.cancel
                onClicked: AppRouter.pop(false)
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "confirmButton"
                highlighted: true
                text: L10n.confirm
                onClicked: AppRouter.pop(true)
            }
            Item { Layout.fillWidth: true }
        }
    }
}
