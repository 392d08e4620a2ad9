import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// One panel per participant. In landscape from 600 wide they stand side by side in a row that
// scrolls sideways, each of bounded height, and scrolling one panel scrolls the others to the same
// offset (or to their own end); otherwise they stack in one vertically scrolling list at full height.
// A panel is an item with `bounded` and `scroller` (a StatsPanel); the delegate gets `index`.
Item {
    id: layout
    property int count: 0
    property Component delegate
    readonly property bool sideBySide: AppTheme.landscape && width >= 600
    readonly property real panelWidth: Math.min(Math.max(width / 2, AppTheme.responsiveSize(360)),
                                                AppTheme.responsiveSize(500))
    readonly property real spacing: 12
    property bool mirroring: false

    function panelAt(i) { return panels.itemAt(i) }

    // Mirrors one panel's scroll offset onto the others, each clamped to its own extent.
    function mirror(source) {
        if (mirroring || !sideBySide) return
        mirroring = true
        for (let i = 0; i < panels.count; ++i) {
            const other = panels.itemAt(i)
            if (!other || other.scroller === source) continue
            const flick = other.scroller
            const maxY = Math.max(0, flick.contentHeight - flick.height)
            const target = Math.min(Math.max(source.contentY, 0), maxY)
            if (Math.abs(flick.contentY - target) > 0.5) flick.contentY = target
        }
        mirroring = false
    }

    Flickable {
        id: flick
        objectName: "panelLayoutScroll"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: layout.sideBySide ? Flickable.HorizontalFlick : Flickable.VerticalFlick
        contentWidth: layout.sideBySide ? grid.width : width
        contentHeight: layout.sideBySide ? height : grid.height + 8
        ScrollBar.vertical: ScrollBar { policy: layout.sideBySide ? ScrollBar.AlwaysOff : ScrollBar.AsNeeded }
        ScrollBar.horizontal: ScrollBar { policy: layout.sideBySide ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Grid {
            id: grid
            columns: layout.sideBySide ? Math.max(1, layout.count) : 1
            spacing: layout.spacing
            Repeater {
                id: panels
                model: layout.count
                delegate: layout.delegate
                onItemAdded: function(index, item) {
                    item.bounded = Qt.binding(() => layout.sideBySide)
                    item.width = Qt.binding(() => layout.sideBySide ? layout.panelWidth : flick.width)
                    item.height = Qt.binding(() => layout.sideBySide ? flick.height - 8 : item.implicitHeight)
                    item.scroller.contentYChanged.connect(() => layout.mirror(item.scroller))
                }
            }
        }
    }
}
