import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components

// Asks, after a visit left a finishable score, how many darts went at a double.
ModalDialogFrame {
    id: dialog
    property int maxAtDouble: 1
    signal answered(int dartsOnDouble)

    function open(maximum) {
        maxAtDouble = Math.max(0, Math.min(3, maximum))
        onDouble.chosen = 0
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
            id: onDouble
            Layout.fillWidth: true
            title: L10n.dartsUsedOnDouble
            namePrefix: "atDouble"
            from: 0
            to: dialog.maxAtDouble
        }
        Button {
            objectName: "atDoubleConfirm"
            Layout.alignment: Qt.AlignRight
            text: L10n.ok
            onClicked: {
                dialog.visible = false
                dialog.answered(onDouble.chosen)
            }
        }
    }
}
