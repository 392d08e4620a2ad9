import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// One bold chip per statistics group, in a row that scrolls sideways when it does not fit. Choosing a
// chip reports its index, also when it is already selected; the owner keeps the selection.
ListView {
    id: selector
    property var labels: []
    property int selected: 0
    signal chosen(int group)

    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    implicitHeight: 48
    model: labels
    delegate: StatsChip {
        required property int index
        required property string modelData
        objectName: "groupChip" + index
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        text: modelData
        bold: true
        selected: index === selector.selected
        onClicked: selector.chosen(index)
    }
}
