import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// A bold label and a sideways-scrolling row of chips, one per key; choosing one reports its key.
ColumnLayout {
    id: selector
    property string label
    property var keys: []
    property string current
    property string namePrefix
    signal chosen(string key)
    spacing: 4

    Text {
        text: selector.label
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.bodyMedium
        font.bold: true
    }
    ListView {
        Layout.fillWidth: true
        implicitHeight: 36
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: selector.keys
        delegate: StatsChip {
            required property string modelData
            objectName: selector.namePrefix + modelData
            text: modelData
            selected: modelData === selector.current
            onClicked: selector.chosen(modelData)
        }
    }
}
