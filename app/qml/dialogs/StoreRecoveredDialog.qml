import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Said once, after the start recovered a damaged store: how many games did not come back, whether the
// settings did, and where the damaged store was kept. OK or Escape closes it.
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
            objectName: "storeRecoveredText"
            Layout.fillWidth: true
            text: AppShell.gamesNotRecovered < 0 ? L10n.gamesRecoveredCountUnknown
                                                 : L10n.gamesRecovered(AppShell.gamesNotRecovered)
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "settingsNotRecoveredText"
            Layout.fillWidth: true
            visible: AppShell.settingsNotRecovered
            text: L10n.settingsNotRecovered
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "damagedKeptText"
            Layout.fillWidth: true
            text: L10n.damagedFileKept(L10n.inLeftToRight(AppShell.damagedStoreKeptIn))
            textFormat: Text.PlainText
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.WrapAnywhere
        }
        Button {
            Layout.alignment: Qt.AlignRight
            flat: true
            text: L10n.ok
            onClicked: dialog.dismiss()
        }
    }
}
