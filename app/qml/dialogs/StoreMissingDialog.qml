import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Said once, at the start that found this user's store missing or empty: the earlier games are not
// shown, and the app goes on with an empty store. OK or Escape closes it.
ModalDialogFrame {
    id: dialog
    dismissible: true

    function dismiss() { AppRouter.pop() }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16

        Text {
            objectName: "storeMissingText"
            Layout.fillWidth: true
            text: L10n.storeMissingNotice
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Button {
            Layout.alignment: Qt.AlignRight
            flat: true
            text: L10n.ok
            onClicked: dialog.dismiss()
        }
    }
}
