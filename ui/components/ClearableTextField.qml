import QtQuick
import QtQuick.Controls

// A text field with the x-mark that clears it at its end. The typed text starts on the page's side and
// keeps clear of the mark in either direction of reading: the mark's anchor mirrors with the page but a
// field's padding does not, so the room for the mark is kept on the side where it is drawn.
TextField {
    id: field
    // Whether the mark shows; the host may keep it also on an empty field.
    property bool clearShown: text !== ""
    property alias clearLabel: clear.label
    property alias clearObjectName: clear.objectName
    // Between the mark and the field's end.
    property real clearMargin: 0
    // Between the field's start and its text: a field drawn as a filled box keeps its text off the edge.
    property real startPadding: padding
    // Emitted after a press on the mark emptied the field.
    signal cleared()

    readonly property real clearRoom: clear.visible ? clear.width + clearMargin + 8 : 8
    // The alignment is set to the left, so the field lays its text out from the right exactly where
    // it mirrors; inside a dialog the attached LayoutMirroring does not say so.
    readonly property bool mirroredLine: effectiveHorizontalAlignment === TextInput.AlignRight

    // Set, so that a mirrored page starts a Latin name on its own side, away from the mark.
    horizontalAlignment: TextInput.AlignLeft
    leftPadding: mirroredLine ? clearRoom : startPadding
    rightPadding: mirroredLine ? startPadding : clearRoom

    ClearSearchButton {
        id: clear
        anchors.right: parent.right
        anchors.rightMargin: field.clearMargin
        anchors.verticalCenter: parent.verticalCenter
        visible: field.clearShown
        onClicked: {
            field.text = ""
            field.cleared()
        }
    }
}
