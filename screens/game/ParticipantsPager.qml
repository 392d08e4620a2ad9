import QtQuick

// The row of participant cards of every match screen, in play order. One or two cards share the
// width; three or four scroll sideways two at a time and keep the highlighted card (the viewed
// participant, else the one to throw) in view. `card` is given `modelData` (the row) and `index`.
Item {
    id: pager
    // An array of rows, or a list model with a `count` whose one role reaches the cards as
    // `modelData`.
    property var model: []
    readonly property int count: !model ? 0 : model.length !== undefined ? model.length : model.count
    property int highlightedIndex: 0
    property Component card
    // How far the list may drift from the highlighted card before a layout pass corrects it.
    property real settleThreshold: 1
    readonly property bool scrolls: count > 2
    readonly property real itemWidth: width / 2
    implicitHeight: 120

    // The offset that shows the highlighted card: kept while it is in view when `keepIfVisible`;
    // else it becomes the left card, except near the end of the list.
    function targetOffset(keepIfVisible) {
        const maxOffset = Math.max(0, count * itemWidth - 2 * itemWidth)
        if (keepIfVisible && itemWidth > 0) {
            const first = Math.round(list.contentX / itemWidth)
            if (first <= highlightedIndex && highlightedIndex <= first + 1) return list.contentX
        }
        return Math.min(highlightedIndex * itemWidth, maxOffset)
    }
    function settle() {
        if (!scrolls || itemWidth <= 0) return
        const target = targetOffset(true)
        if (Math.abs(list.contentX - target) > settleThreshold) {
            scrollAnimation.stop()
            list.contentX = target
        }
    }
    onHighlightedIndexChanged: {
        if (!scrolls || itemWidth <= 0) return
        const first = Math.round(list.contentX / itemWidth)
        if (highlightedIndex < first || highlightedIndex > first + 1) {
            scrollAnimation.to = targetOffset(false)
            scrollAnimation.restart()
        }
    }
    onWidthChanged: Qt.callLater(settle)
    onScrollsChanged: Qt.callLater(settle)

    Row {
        visible: !pager.scrolls
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8
        Repeater {
            model: pager.scrolls ? [] : pager.model
            Loader {
                required property var modelData
                required property int index
                width: (parent.width - (pager.count - 1) * 8) / Math.max(1, pager.count)
                height: parent.height
                sourceComponent: pager.card
            }
        }
    }
    ListView {
        id: list
        visible: pager.scrolls
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: pager.scrolls ? pager.model : []
        delegate: Loader {
            required property var modelData
            required property int index
            width: pager.itemWidth
            height: list.height
            sourceComponent: pager.card
        }
        NumberAnimation {
            id: scrollAnimation
            target: list
            property: "contentX"
            duration: 360
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1]
        }
    }
}
