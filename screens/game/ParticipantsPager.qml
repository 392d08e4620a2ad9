import QtQuick
import Quorvel.Game
import Quorvel.Components

// The row of participant cards of every match screen, in play order. One or two cards share the
// width; three or four scroll sideways two at a time (drag, or the mouse wheel a card per notch)
// and keep the highlighted card (the viewed participant, else the one to throw) in view.
// `card` is given `modelData` (the row) and `index`.
Item {
    id: pager
    // A match face's participant rows.
    property RowListModel model
    readonly property int count: model ? model.count : 0
    property int highlightedIndex: 0
    property Component card
    // How far the list may drift from the highlighted card before a layout pass corrects it.
    property real settleThreshold: 1
    readonly property bool scrolls: count > 2
    readonly property real itemWidth: width / 2
    // Where the list rests (an offset, see ParticipantsPagerScroll) and the card width it was
    // placed for: a new model puts a list back at its start, and a resize moves every card.
    property real restingOffset: 0
    property real placedItemWidth: 0
    implicitHeight: 120

    ParticipantsPagerScroll {
        id: scroll
        count: pager.count
        itemWidth: pager.itemWidth
        // Set before the handler below reads it, not left to the order of bindings.
        highlightedIndex: pager.highlightedIndex
        viewWidth: list.width
        rightToLeft: list.effectiveLayoutDirection === Qt.RightToLeft
    }

    // Where the list is heading: a running scroll's end, else where it rests.
    function heading() { return scrollAnimation.running ? scroll.offsetOf(scrollAnimation.to) : restingOffset }
    function moveTo(offset, animated) {
        restingOffset = offset
        const x = scroll.contentXOf(offset)
        scrollAnimation.stop()
        if (animated) {
            scrollAnimation.to = x
            scrollAnimation.start()
        } else {
            list.contentX = x
        }
    }
    // After layout: the list back where it rested for the current card width, then the
    // highlighted card brought into view if it is not.
    function settle() {
        if (!scrolls || itemWidth <= 0) return
        if (placedItemWidth !== itemWidth) {
            restingOffset = scroll.resized(heading(), placedItemWidth)
            placedItemWidth = itemWidth
        }
        const from = heading()
        const target = scroll.targetOffset(from, true)
        if (scroll.drifted(from, target, settleThreshold)) moveTo(target, false)
        else if (!scrollAnimation.running && scroll.drifted(scroll.offsetOf(list.contentX), from, 0.5)) moveTo(from, false)
    }
    onHighlightedIndexChanged: {
        scroll.highlightedIndex = highlightedIndex
        if (!scrolls || itemWidth <= 0) return
        if (!scroll.highlightedInView(heading())) moveTo(scroll.targetOffset(heading(), false), true)
    }
    onWidthChanged: Qt.callLater(settle)
    onScrollsChanged: Qt.callLater(settle)
    // A reset of the model puts the list back at its start.
    function restore() {
        if (scrolls && !scrollAnimation.running) list.contentX = scroll.contentXOf(restingOffset)
        Qt.callLater(settle)
    }
    Connections {
        target: pager.model
        function onModelReset() { pager.restore() }
    }

    Row {
        visible: !pager.scrolls
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8
        Repeater {
            model: pager.scrolls ? null : pager.model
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
        objectName: "pagerList"
        visible: pager.scrolls
        anchors.fill: parent
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
        clip: true
        model: pager.scrolls ? pager.model : null
        delegate: Loader {
            required property var modelData
            required property int index
            width: pager.itemWidth
            height: list.height
            sourceComponent: pager.card
        }
        onModelChanged: pager.restore()
        onMovementEnded: pager.restingOffset = scroll.snapped(scroll.offsetOf(contentX))
        NumberAnimation {
            id: scrollAnimation
            target: list
            property: "contentX"
            duration: 360
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.215, 0.61, 0.355, 1.0, 1, 1]
        }
    }
    // The wheel turns the list a card per notch; presses go on to the cards.
    MouseArea {
        anchors.fill: list
        visible: pager.scrolls
        acceptedButtons: Qt.NoButton
        onWheel: function(wheel) {
            pager.moveTo(scroll.wheeled(pager.heading(), wheel.angleDelta.x, wheel.angleDelta.y), true)
        }
    }
}
