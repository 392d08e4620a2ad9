import QtQuick
import QtTest
import Quorvel.Components

// A tooltip asked for by a control that is not in a window (its page not yet shown, or gone) waits,
// and opens once the control is in one: never a popup opened without a window.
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
}
