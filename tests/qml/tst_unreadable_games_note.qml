import QtQuick
import QtTest
import Quorvel.Components

// The note of unreadable games: hidden at 0, the count in the singular and plural form otherwise.
TestCase {
    name: "UnreadableGamesNote"
    width: 400
    height: 200
    visible: true
    when: windowShown

    UnreadableGamesNote {
        id: note
    }

    function test_countShowsInItsForm_data() {
        return [
            {tag: "none", count: 0, visible: false, text: ""},
            {tag: "one", count: 1, visible: true, text: "1 game could not be read"},
            {tag: "several", count: 12, visible: true, text: "12 games could not be read"},
        ]
    }

    function test_countShowsInItsForm(data) {
        note.count = data.count
        compare(note.visible, data.visible)
        compare(note.text, data.text)
    }
}
