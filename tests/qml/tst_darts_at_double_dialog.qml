import QtQuick
import QtTest
import Quorvel.Game

// The darts-at-double question: one button per choice, no confirmation; a press answers and closes.
TestCase {
    id: testCase
    name: "X01DartsAtDoubleDialog"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: dialogComponent
        X01DartsAtDoubleDialog {}
    }
    Component {
        id: spyComponent
        SignalSpy { signalName: "answered" }
    }

    function named(item, prefix, found) {
        if (item.objectName.startsWith(prefix) && item.visible) found.push(item)
        for (let i = 0; i < item.children.length; ++i) named(item.children[i], prefix, found)
        return found
    }

    function test_aPressedChoiceAnswersAndCloses_data() {
        return [
            { tag: "at most one", maximum: 1, offered: ["atDouble0", "atDouble1"], press: 1 },
            { tag: "at most three", maximum: 3, offered: ["atDouble0", "atDouble1", "atDouble2", "atDouble3"], press: 3 },
            { tag: "none", maximum: 0, offered: ["atDouble0"], press: 0 }
        ]
    }

    function test_aPressedChoiceAnswersAndCloses(data) {
        const dialog = createTemporaryObject(dialogComponent, testCase)
        const spy = createTemporaryObject(spyComponent, testCase, { target: dialog })
        dialog.open(data.maximum)
        waitForRendering(dialog)
        const buttons = named(dialog, "atDouble", [])
        compare(buttons.map(button => button.objectName), data.offered)
        mouseClick(buttons[data.offered.indexOf("atDouble" + data.press)])
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.press)
        verify(!dialog.visible)
    }
}
