import QtQuick
import QtQuick.Controls

// A name (a participant's, a language's own), as plain text on one line unless the host allows more.
// Its alignment is set, so that a mirrored page draws it on its own side, beside the avatar or flag
// before it: Qt aligns a text whose alignment is unset by its own script, a Latin name to the left of
// a right-to-left row.
Label {
    horizontalAlignment: Text.AlignLeft
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
}
