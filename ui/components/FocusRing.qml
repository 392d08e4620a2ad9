import QtQuick
import Quorvel.Ui

// The keyboard's focus ring, drawn over everything around `target` while it shows keyboard focus
// (`visualFocus`: a control given the focus by Tab, or a key of our own that took it).
Rectangle {
    id: ring
    objectName: "focusRing"
    property Item target: null
    readonly property bool shown: target !== null && target.visualFocus === true && target.visible

    visible: shown
    z: 100000
    color: "transparent"
    radius: 8
    border.width: 2
    border.color: AppTheme.primary

    function place() {
        if (!shown || !parent) return
        const area = target.mapToItem(parent, 0, 0, target.width, target.height)
        x = area.x - 3
        y = area.y - 3
        width = area.width + 6
        height = area.height + 6
    }
    onShownChanged: place()
    onTargetChanged: place()
    // Dialogs and sheets slide in, lay themselves out and lists scroll: the ring follows in every
    // frame while it shows, after the frame's animations and layouts, so it is never drawn off its
    // target.
    Connections {
        target: ring.Window.window
        enabled: ring.shown
        function onAfterAnimating() { ring.place() }
    }
}
