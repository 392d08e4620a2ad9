import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    width: 1100
    height: 760
    visible: true
    title: "Quorvel"

    Label {
        anchors.centerIn: parent
        text: "Quorvel"
        font.pixelSize: 32
    }
}
