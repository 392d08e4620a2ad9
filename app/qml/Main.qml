import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    width: 1100
    height: 760
    minimumWidth: 480
    minimumHeight: 480
    visible: true
    title: "Quorvel"

    Material.theme: Material.Dark
    Material.accent: Material.Teal

    StackView {
        anchors.fill: parent
        initialItem: RootPage {}
    }
}
