import QtQuick
import QtTest
import Quorvel.Components

// The note of unreadable rows: hidden at 0, the count in the singular and plural form of what the
// page lists otherwise.
TestCase {
    name: "UnreadableNote"
    width: 400
    height: 200
    visible: true
    when: windowShown

    UnreadableNote {
        id: note
    }

    function test_countShowsInItsForm_data() {
        return [
            {tag: "none", rows: UnreadableNote.Games, count: 0, visible: false, text: ""},
            {tag: "one", rows: UnreadableNote.Games, count: 1, visible: true, text: "1 game could not be read"},
            {tag: "several", rows: UnreadableNote.Games, count: 12, visible: true, text: "12 games could not be read"},
            {tag: "no player", rows: UnreadableNote.Players, count: 0, visible: false, text: ""},
            {tag: "one player", rows: UnreadableNote.Players, count: 1, visible: true, text: "1 player could not be read"},
            {tag: "players", rows: UnreadableNote.Players, count: 3, visible: true, text: "3 players could not be read"},
            {tag: "one team", rows: UnreadableNote.Teams, count: 1, visible: true, text: "1 team could not be read"},
            {tag: "teams", rows: UnreadableNote.Teams, count: 2, visible: true, text: "2 teams could not be read"},
        ]
    }

    function test_countShowsInItsForm(data) {
        note.rows = data.rows
        note.count = data.count
        compare(note.visible, data.visible)
        compare(note.text, data.text)
    }
}
