import QtQuick
import Quorvel.Ui

// A dialog over the whole window: a dimmed barrier that swallows taps (a tap outside never closes
// the dialog) and a centred box in the dialog colour holding the content. A dialog the user may
// close without a choice sets `dismissible` and says what closing means in `dismiss()`; the
// keyboard's part is ModalScope's. The box stands in the frame's centre, or in `centreOn`'s.
ModalScope {
    id: frame
    default property alias content: box.data
    property real boxWidth: Math.min(width - 48, 420)
    property real boxPadding: 24
    property real boxRadius: 28
    // Where the box stands centred: over this item's area (a page's scores, beside its pad) when the
    // box fits there, else over the whole frame.
    property Item centreOn: null
    // A tap on the dimmed barrier; it never closes the dialog by itself.
    signal barrierTapped()

    ModalBarrier {
        onClicked: frame.barrierTapped()
    }
    Rectangle {
        id: box
        objectName: "dialogBox"
        readonly property rect area: {
            const over = frame.centreOn
            const whole = Qt.rect(0, 0, frame.width, frame.height)
            if (over === null || over.parent === null) return whole
            // From the parent's own place of the item, so that the box follows a move as well as a resize.
            const shown = over.parent.mapToItem(frame, over.x, over.y, over.width, over.height)
            return shown.width >= width && shown.height >= height ? shown : whole
        }
        x: area.x + (area.width - width) / 2
        y: area.y + (area.height - height) / 2
        width: frame.boxWidth
        height: childrenRect.height + 2 * frame.boxPadding
        radius: frame.boxRadius
        color: AppTheme.dialogBackground
    }
}
