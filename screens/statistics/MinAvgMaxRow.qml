import QtQuick

// A min/avg/max triple as one StatRow: "min / avg / max" with the average in bold. The figures come
// formatted ("-" in all three places when nothing was measured).
StatRow {
    id: row
    property string baseLabel
    property string min
    property string avg
    property string max

    label: baseLabel + " (min/avg/max)"
    value: min + " / <b>" + avg + "</b> / " + max
    valueFormat: Text.StyledText
}
