import QtQuick
import QtTest
import Quorvel.Components

// A tooltip asked for by a control that is not in a window (its page not yet shown, or gone) waits,
// and opens once the control is in one: never a popup opened without a window. A hovered control's
// tooltip waits for the pointer to move in the window; the focus's does not.
TestCase {
    id: testCase
    name: "AppToolTip"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: controlComponent
        Item {
            property alias tip: tip
            x: 150
            y: 150
            width: 40
            height: 40
            AppToolTip {
                id: tip
                text: "Tip"
                wait: 50
            }
        }
    }

    function test_itOpensOnlyWhileItsControlIsInAWindow() {
        failOnWarning(/cannot find any window/)
        const control = createTemporaryObject(controlComponent, null)
        control.tip.shown = true
        wait(200)
        verify(!control.tip.opened, "opened with no window")
        control.parent = testCase
        tryVerify(() => control.tip.opened)
        control.parent = null
        tryVerify(() => !control.tip.visible)
        wait(200)
        verify(!control.tip.visible, "opened again with no window")
        control.parent = testCase
        tryVerify(() => control.tip.opened)
        control.tip.shown = false
        tryVerify(() => !control.tip.visible)
    }

    // A control hovered with no move of the pointer (it came in under the resting pointer), then
    // hovered again after a move and once more with none, and shown by the focus alone.
    function test_aHoverWaitsForThePointerToMove() {
        const control = createTemporaryObject(controlComponent, testCase)
        mouseMove(testCase, 160, 160)
        control.tip.hovered = true
        wait(200)
        verify(!control.tip.opened, "opened under the resting pointer")
        mouseMove(testCase, 163, 161)
        tryVerify(() => control.tip.opened)
        control.tip.hovered = false
        tryVerify(() => !control.tip.visible)
        control.tip.hovered = true
        wait(200)
        verify(!control.tip.opened, "a move before the hover counted for it")
        control.tip.hovered = false
        control.tip.shown = true
        tryVerify(() => control.tip.opened)
    }
}
