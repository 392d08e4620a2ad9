import QtQuick
import Quorvel.Shell

// A dialog over the whole window: a dimmed barrier that swallows taps (a tap outside never closes
// the dialog) and a centred box in the dialog colour holding the content.
Item {
    id: frame
    default property alias content: box.data
    property real boxWidth: Math.min(width - 48, 420)
    property real boxPadding: 24
    // A tap on the dimmed barrier; it never closes the dialog by itself.
    signal barrierTapped()

    MouseArea {
        anchors.fill: parent
        onClicked: frame.barrierTapped()
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    Rectangle {
        id: box
        anchors.centerIn: parent
        width: frame.boxWidth
        height: childrenRect.height + 2 * frame.boxPadding
        radius: 28
        color: AppTheme.dialogBackground
    }
}
