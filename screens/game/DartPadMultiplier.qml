pragma Singleton
import QtQuick

// The ring chosen on a per-dart pad (X01 and Cricket); none (single) is `single`, never a third
// ring. The colours tell the user which ring is active, on both pads alike.
QtObject {
    readonly property int single: 0
    readonly property int double_: 1
    readonly property int treble: 2
    readonly property color doubleColor: "#448AFF"
    readonly property color trebleColor: "#E040FB"

    function colorOf(multiplier) { return multiplier === treble ? trebleColor : doubleColor }
    function prefixOf(multiplier) { return multiplier === double_ ? "D" : multiplier === treble ? "T" : "" }
    // The text of a dart as the app writes it: a miss is "0", a double bull "Bull", a treble bull 25.
    function dartLabel(number, multiplier) {
        if (number === 0) return "0"
        if (number === 25) return multiplier === double_ ? "Bull" : "25"
        return prefixOf(multiplier) + number
    }
}
