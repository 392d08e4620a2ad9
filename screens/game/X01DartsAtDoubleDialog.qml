import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Game

// Asks, after a visit left a finishable score, how many darts went at a double; pressing a number
// answers and closes. It opens with no number focused, so a key typed right after the visit's Enter
// answers nothing; Tab reaches the numbers.
ModalDialogFrame {
    id: dialog
    property int maxAtDouble: 1
    signal answered(int dartsOnDouble)

    function open(maximum) {
        maxAtDouble = maximum
        visible = true
    }

    visible: false
    anchors.fill: parent
    initialFocus: noChoice

    X01DartsAtDoubleChoices {
        id: offer
        maxDartsAtDouble: dialog.maxAtDouble
    }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 24
        Text {
            Layout.fillWidth: true
            text: L10n.dartsUsedOnDouble
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleMedium
            wrapMode: Text.Wrap
            // Holds the focus while no number has it; first in the chain, so Tab reaches the numbers.
            Item { id: noChoice; objectName: "noChoice" }
        }
        Flow {
            readonly property int count: offer.choices.length
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(parent.width, count * 40 + (count - 1) * spacing)
            spacing: 24
            Repeater {
                model: offer.choices
                AbstractButton {
                    id: choice
                    required property int modelData
                    objectName: "atDouble" + modelData
                    width: 40
                    height: 40
                    padding: 0
                    background: Rectangle {
                        radius: width / 2
                        color: choice.pressed ? Qt.darker(AppTheme.primary, 1.15) : AppTheme.primary
                    }
                    contentItem: Text {
                        text: String(choice.modelData)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: AppTheme.onPrimary
                        font.pixelSize: 20
                    }
                    onClicked: {
                        dialog.visible = false
                        dialog.answered(choice.modelData)
                    }
                }
            }
        }
    }
}
