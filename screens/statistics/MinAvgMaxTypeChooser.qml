import QtQuick
import QtQuick.Controls
import Quorvel.L10n
import Quorvel.Ui

// Minimum, average or maximum: three radio choices spaced evenly, each its label over its button.
Row {
    id: chooser
    property int selected: 1
    signal chosen(int type)

    Repeater {
        model: [L10n.minimum, L10n.average, L10n.maximum]
        Item {
            id: choice
            required property int index
            required property string modelData
            width: chooser.width / 3
            height: column.implicitHeight
            Column {
                id: column
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: choice.modelData
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.bodySmall
                }
                RadioButton {
                    objectName: "minAvgMaxType" + choice.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    checked: choice.index === chooser.selected
                    onClicked: chooser.chosen(choice.index)
                }
            }
        }
    }
}
