import QtQuick
import QtTest
import Quorvel.Game
import Quorvel.Components

// The participant cards' list with four cards, two in view: the highlighted card comes into view
// as the highlight moves (also while an earlier scroll still runs), new rows and a resize keep
// where the list rests, and the wheel turns it a card per notch.
TestCase {
    id: test
    name: "ParticipantsPager"
    width: 800
    height: 200
    visible: true
    when: windowShown

    property var rows: [{n: 0}, {n: 1}, {n: 2}, {n: 3}]
    property int highlighted: 0
    RowListModel {
        id: rowModel
        keyName: "n"
        roles: ["n"]
        rows: test.rows
    }

    ParticipantsPager {
        id: pager
        width: 800
        height: 120
        model: rowModel
        highlightedIndex: test.highlighted
        card: Component { Rectangle { color: "steelblue" } }
    }

    // The same list in a right-to-left window: the first card on the right.
    ParticipantsPager {
        id: mirrored
        y: 120
        width: 800
        height: 80
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        model: rowModel
        highlightedIndex: test.highlighted
        card: Component { Rectangle { color: "teal" } }
    }

    function list() { return findChild(pager, "pagerList") }
    function newRows() { rows = rows.map(row => ({n: row.n})) }
    function settled(offset, what) {
        tryCompare(list(), "contentX", offset, 2000, what)
        wait(50)
        compare(list().contentX, offset, what)
    }

    function test_theHighlightedCardStaysInView() {
        settled(0, "the first two cards")
        highlighted = 2
        settled(800, "the third becomes the left card")
        highlighted = 3
        settled(800, "the fourth is in view: no move, and never three cards on")
        newRows()
        settled(800, "new rows keep the list")
        highlighted = 0
        settled(0, "back to the first")
        highlighted = 3
        wait(100)
        highlighted = 1
        settled(400, "a change during a scroll aims at where it ends")
        highlighted = 0
        settled(0, "the first again")
        highlighted = 1
        settled(0, "the second is in view")
        mouseWheel(list(), 200, 50, 0, -120)
        settled(400, "a notch down turns a card on")
        newRows()
        settled(400, "new rows keep it")
        pager.width = 600
        settled(300, "a narrower list keeps the same first card")
        highlighted = 3
        settled(600, "the last two cards")
        pager.width = 800
        highlighted = 0
        settled(0, "the first two cards")
    }

    function test_aMirroredListCountsFromTheRight() {
        const view = findChild(mirrored, "pagerList")
        highlighted = 0
        tryCompare(view, "contentX", -800)
        highlighted = 3
        tryCompare(view, "contentX", -1600)
        mouseWheel(view, 400, 40, 0, 120)
        tryCompare(view, "contentX", -1200)
        highlighted = 0
        tryCompare(view, "contentX", -800)
    }
}
