import QtQuick
import Quorvel.Ui

// A dialog over the whole window: a dimmed barrier that swallows taps (a tap outside never closes
// the dialog) and a centred box in the dialog colour holding the content. A dialog the user may
// close without a choice sets `dismissible` and says what closing means in `dismiss()`; the
// keyboard's part is ModalScope's.
ModalScope {
    id: frame
    default property alias content: box.data
    property real boxWidth: Math.min(width - 48, 420)
    property real boxPadding: 24
    property real boxRadius: 28
    // A tap on the dimmed barrier; it never closes the dialog by itself.
    signal barrierTapped()

    ModalBarrier {
        onClicked: frame.barrierTapped()
    }
    Rectangle {
        id: box
        objectName: "dialogBox"
        anchors.centerIn: parent
        width: frame.boxWidth
        height: childrenRect.height + 2 * frame.boxPadding
        radius: frame.boxRadius
        color: AppTheme.dialogBackground
    }
}
