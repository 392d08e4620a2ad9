import QtQuick
import Quorvel.Ui

// The marks of one participant on one number: "/" for one, a cross for two, a circled cross for
// three or more, nothing for none.
Item {
    id: marks
    property int count: 0
    readonly property real crossSize: count >= 3 ? 24 : 22
    readonly property color inkColor: AppTheme.withAlpha(AppTheme.onSurface, 200 / 255)

    Text {
        anchors.centerIn: parent
        visible: marks.count === 1
        text: "/"
        color: AppTheme.withAlpha(AppTheme.onSurface, 150 / 255)
        font.pixelSize: 22
        font.bold: true
    }
    Item {
        anchors.centerIn: parent
        width: marks.crossSize
        height: marks.crossSize
        visible: marks.count >= 2
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: marks.count >= 3 ? parent.width * 0.6 : parent.width
                height: 2.5
                radius: 1
                rotation: modelData
                color: marks.inkColor
            }
        }
        Rectangle {
            visible: marks.count >= 3
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: marks.inkColor
        }
    }
}
