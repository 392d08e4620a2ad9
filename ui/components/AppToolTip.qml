import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// The tooltip of a control, declared inside it (its parent), on the side `side` names and a few
// pixels off, so that it covers no neighbouring key or name: above (the default), below, at the
// start or the end of the line, or inside the control, over its own edge, where every side holds a
// neighbour or the window's edge (a key in the bottom row of a pad). Inside, it keeps to the half
// the pointer (`pointerY`, in the control) is not in. Where the window has no room on its side, Qt
// flips it to the other side or moves it inside; a control of a page's content keeps its tooltip
// below the page's bar, off the bar's buttons.
// Set `hovered` to the pointer being over the control and `shown` to what shows it without the
// pointer (the keyboard's focus), rather than `visible`. A control that slides or pops in under a
// resting pointer is hovered without the pointer moving: its tooltip waits until the pointer moves
// in the window. It opens after `wait` ms, and only while its control is in a window, checked when
// it opens — a control's window and the popup's can change a moment apart. Open or fading out, it
// takes no click or hover: they go to what lies beneath.
ToolTip {
    id: tip
    enum Side { Above, Below, Start, End, Inside }
    property int side: AppToolTip.Above
    // Where the pointer is over the control; below 0 when it is not (the focus shows the tooltip).
    property real pointerY: -1
    property bool hovered: false
    property bool shown: false
    property int wait: 600

    readonly property real gap: 4
    readonly property bool inMirroredLine: parent !== null && parent.LayoutMirroring.enabled
    readonly property real centredX: parent !== null ? (parent.width - implicitWidth) / 2 : 0
    readonly property real middleY: parent !== null ? (parent.height - implicitHeight) / 2 : 0
    readonly property real leftX: -implicitWidth - gap
    readonly property real rightX: parent !== null ? parent.width + gap : 0

    x: side === AppToolTip.Start ? (inMirroredLine ? rightX : leftX)
     : side === AppToolTip.End ? (inMirroredLine ? leftX : rightX)
     : centredX
    y: side === AppToolTip.Above ? -implicitHeight - gap
     : side === AppToolTip.Below ? (parent !== null ? parent.height + gap : 0)
     : side === AppToolTip.Inside ? (parent === null ? 0
                                     : pointerY > parent.height / 2 ? gap
                                     : parent.height - implicitHeight - gap)
     : middleY
    property bool pointerMoved: false
    readonly property bool asked: text !== "" && (shown || (hovered && pointerMoved))
    readonly property bool inWindow: parent !== null && parent.Window.window !== null

    margins: gap
    delay: 0
    onHoveredChanged: pointerMoved = false
    onAskedChanged: update()
    onInWindowChanged: update()

    // The popup's own item (the parent of its content) answers no point: the overlay and the window
    // hand a press or hover there on to the items beneath.
    readonly property Item noPoint: Item {}
    Component.onCompleted: {
        contentItem.parent.containmentMask = noPoint
        update()
    }

    Connections {
        target: PointerMotion
        enabled: tip.hovered && !tip.pointerMoved
        function onMoved() { tip.pointerMoved = true }
    }

    function update() {
        if (asked && inWindow) {
            opening.restart()
        } else {
            opening.stop()
            close()
        }
    }
    // The top of the page's content in the window, or 0 outside a page's content (the bar itself,
    // a sheet or a dialog).
    function contentTop() {
        for (let item = parent; item !== null; item = item.parent) {
            if (item.objectName === "pageContent")
                return item.mapToItem(null, 0, 0).y
        }
        return 0
    }

    Timer {
        id: opening
        interval: tip.wait
        onTriggered: {
            if (!tip.asked || !tip.inWindow)
                return
            tip.topMargin = Math.max(tip.gap, tip.contentTop() + tip.gap)
            tip.open()
        }
    }
}
