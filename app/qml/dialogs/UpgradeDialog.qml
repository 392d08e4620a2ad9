import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Ui
import Quorvel.Components

// The upgrade prompt: a newer version is in the store; ignore it, ask later, or update (which
// opens the store's address).
ModalDialogFrame {
    id: dialog
    readonly property QtObject checker: AppShell.upgradeChecker

    function answer(choice) {
        if (checker !== null) {
            if (choice === "ignore") checker.ignore()
            else if (choice === "later") checker.later()
            else checker.update()
        }
        AppRouter.pop()
    }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: "Update App?"
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: dialog.checker === null ? ""
                  : "A new version of Quorvel is available! Version " + dialog.checker.storeVersion
                    + " is now available - you have " + dialog.checker.installedVersion + "."
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: "Would you like to update it now?"
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button { flat: true; text: "Ignore"; onClicked: dialog.answer("ignore") }
            Button { flat: true; text: "Later"; onClicked: dialog.answer("later") }
            Button { flat: true; text: "Update now"; onClicked: dialog.answer("update") }
        }
    }
}
