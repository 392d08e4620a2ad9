pragma Singleton
import QtQuick

// The ring chosen on a per-dart pad (X01 and Cricket); none (single) is `single`, never a third
// ring. The colours tell the user which ring is active, on both pads alike; DartNotation writes the
// darts and rings as text.
QtObject {
    readonly property int single: 0
    readonly property int double_: 1
    readonly property int treble: 2
    readonly property color doubleColor: "#448AFF"
    readonly property color trebleColor: "#E040FB"

    function colorOf(multiplier) { return multiplier === treble ? trebleColor : doubleColor }
}
