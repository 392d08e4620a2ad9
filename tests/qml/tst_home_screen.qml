import QtQuick
import QtTest
import Quorvel
import Quorvel.Ui

// The home page on its own: five shortcut cards in the stated order, each pushing its route by
// name; keyboard focus moves through them in reading order.
TestCase {
    id: testCase
    name: "HomeScreen"
    width: 1000
    height: 700
    visible: true
    when: windowShown

    Component {
        id: homeComponent
        HomePage {
            anchors.fill: parent
        }
    }

    function cardsOf(item) {
        const found = []
        const walk = (node) => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i]
                if (child.objectName === "homeCard") found.push(child)
                walk(child)
            }
        }
        walk(item)
        return found
    }

    function cleanup() {
        AppRouter.replace("Root")
    }

    function test_cardsPushTheirRoutes() {
        const home = createTemporaryObject(homeComponent, testCase)
        verify(home)
        waitForRendering(home)
        const cards = cardsOf(home)
        compare(cards.length, 5)
        const routes = ["ParticipantsAggStats", "Games", "Settings", "Participants", "NewGame"]
        for (let i = 0; i < routes.length; ++i) {
            AppRouter.replace("Root")
            mouseClick(cards[i])
            compare(AppRouter.currentName, routes[i], "card " + i)
        }
    }

    function test_tabMovesThroughTheCardsInReadingOrder() {
        const home = createTemporaryObject(homeComponent, testCase)
        waitForRendering(home)
        const cards = cardsOf(home)
        cards[0].forceActiveFocus(Qt.TabFocusReason)
        for (let i = 1; i < cards.length; ++i) {
            keyClick(Qt.Key_Tab)
            verify(cards[i].activeFocus, "card " + i + " has the focus")
        }
        keyClick(Qt.Key_Space)
        compare(AppRouter.currentName, "NewGame")
    }
}
