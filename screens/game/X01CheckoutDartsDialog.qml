import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components

// Asks, after a finish, how many darts the visit took and how many went at a double. Never offers
// more than three darts, whatever figures it is given.
ModalDialogFrame {
    id: dialog
    property int minDarts: 1
    property int maxAtDouble: 1
    readonly property int lowest: Math.max(1, Math.min(3, minDarts))
    signal answered(int dartsUsed, int dartsOnDouble)

    function open(minimum, maximum) {
        minDarts = minimum
        maxAtDouble = maximum
        darts.chosen = lowest
        onDouble.chosen = Math.min(Math.max(1, maximum), lowest)
        visible = true
    }

    visible: false
    anchors.fill: parent

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16
        X01ChoiceRow {
            id: darts
            Layout.fillWidth: true
            title: L10n.dartsUsedForCheckout
            namePrefix: "checkoutDarts"
            from: dialog.lowest
            to: 3
        }
        X01ChoiceRow {
            id: onDouble
            Layout.fillWidth: true
            title: L10n.dartsUsedOnDouble
            namePrefix: "checkoutOnDouble"
            from: 1
            to: Math.max(1, Math.min(dialog.maxAtDouble, darts.chosen))
        }
        Button {
            objectName: "checkoutConfirm"
            Layout.alignment: Qt.AlignRight
            text: L10n.ok
            onClicked: {
                dialog.visible = false
                dialog.answered(darts.chosen, Math.min(onDouble.chosen, darts.chosen))
            }
        }
    }
}
