import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// A question of a match dialog: its title over one button per number from `from` to `to`.
ColumnLayout {
    id: row
    property string title
    property int from: 0
    property int to: 3
    property int chosen: -1
    property string namePrefix
    spacing: 8

    Text {
        Layout.fillWidth: true
        text: row.title
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.titleMedium
        wrapMode: Text.Wrap
    }
    RowLayout {
        spacing: 8
        Repeater {
            model: Math.max(0, row.to - row.from + 1)
            Button {
                required property int index
                readonly property int value: row.from + index
                objectName: row.namePrefix + value
                text: String(value)
                highlighted: row.chosen === value
                onClicked: row.chosen = value
            }
        }
    }
}
