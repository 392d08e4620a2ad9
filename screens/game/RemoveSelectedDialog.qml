import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Asked before selected rows are removed: Confirm answers true, Cancel false. Only the two buttons
// close it; a tap outside does nothing.
ModalDialogFrame {
    id: dialog
    signal answered(bool confirmed)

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
            Button { objectName: "removeCancel"; flat: true; text: L10n.cancel; onClicked: dialog.answered(false) }
            Item { Layout.fillWidth: true }
            Button { objectName: "removeConfirm"; highlighted: true; text: L10n.confirm; onClicked: dialog.answered(true) }
            Item { Layout.fillWidth: true }
        }
    }
}
