import QtQuick

// One StatRow per (label, count) pair, in order, with gaps between them.
Column {
    id: list
    // [{label, count}]
    property var counts: []
    spacing: 8

    Repeater {
        model: list.counts
        StatRow {
            required property var modelData
            width: list.width
            label: modelData.label
            value: String(modelData.count)
        }
    }
}
