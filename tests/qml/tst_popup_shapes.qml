import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel.Components

// The icons and gradients of a popup are drawn each time it opens, however often it opens: its
// content leaves the window on every close and comes back on every open.
TestCase {
    id: testCase
    name: "PopupShapes"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Popup {
        id: popup
        x: 0
        y: 0
        width: 200
        height: 100
        padding: 0
        background: null
        contentItem: Item {
            DiagonalGradient {
                id: gradient
                width: 100
                height: 100
                startColor: "#ff0000"
                endColor: "#ff0000"
                topLeftRadius: 30
            }
            AppIcon {
                id: icon
                x: 100
                name: "close"
                color: "#0000ff"
                size: 100
            }
        }
    }

    // The gradient's middle, past its rounded corner, and the icon's cross at its middle; a layered
    // shape shows from the frame after the one it first appears in.
    function inked() {
        const drawn = grabImage(testCase)
        return String(drawn.pixel(50, 50)) === "#ff0000" && String(drawn.pixel(150, 50)) === "#0000ff"
    }

    function test_theirInkIsDrawnOnEveryOpening() {
        for (let opening = 0; opening < 300; ++opening) {
            popup.open()
            tryVerify(inked, 5000, "the gradient and the icon on opening " + opening)
            popup.close()
            tryVerify(() => !popup.visible)
            // A frame without the popup, as a player sees between two openings.
            grabImage(testCase)
        }
    }
}
