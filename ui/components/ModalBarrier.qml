import QtQuick

// The dimmed layer under a dialog or sheet: it takes every press, hover and wheel turn, so nothing
// behind it reacts to the pointer.
MouseArea {
    id: barrier
    anchors.fill: parent
    hoverEnabled: true
    acceptedButtons: Qt.AllButtons
    preventStealing: true
    onWheel: (wheel) => wheel.accepted = true

    ModalScrim {
        anchors.fill: parent
    }
}
