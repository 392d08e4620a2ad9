import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import "../components"

// Asked before an unfinished match page goes: leave, save and leave, or stay. Its extra is the
// request that carries out the choice. Without choices (the route got no match) a tap anywhere
// keeps the page.
ModalDialogFrame {
    id: dialog
    property var extra
    readonly property bool hasChoices: extra !== undefined && extra !== null && extra.hasChoices

    onBarrierTapped: if (!dialog.hasChoices && dialog.extra) dialog.extra.stay()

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
            Button { flat: true; text: L10n.cancel; onClicked: dialog.extra.stay() }
            Button { flat: true; text: L10n.exit; onClicked: dialog.extra.leave() }
            Button { flat: true; text: L10n.quitAndSave; onClicked: dialog.extra.saveAndLeave() }
        }
    }
}
