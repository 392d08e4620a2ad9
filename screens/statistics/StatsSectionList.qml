import QtQuick

// A panel's figures: labelled values, then min/avg/max rows, then further blocks (count lists), each
// row followed by a gap, with a separating gap between the kinds that are present.
Column {
    id: list
    // [{label, value}]
    property var rows: []
    // [{label, min, avg, max}]
    property var minAvgMaxRows: []
    // [[{label, count}]]
    property var countLists: []
    property real gap: 8
    property real sectionGap: 12

    Repeater {
        model: list.rows
        Column {
            required property var modelData
            width: list.width
            StatRow { width: parent.width; label: modelData.label; value: modelData.value }
            Item { width: 1; height: list.gap }
        }
    }
    Item {
        objectName: "valuesGap"
        width: 1
        height: list.sectionGap
        visible: list.rows.length > 0 && list.minAvgMaxRows.length > 0
    }
    Repeater {
        model: list.minAvgMaxRows
        Column {
            required property var modelData
            width: list.width
            MinAvgMaxRow {
                width: parent.width
                baseLabel: modelData.label
                min: modelData.min
                avg: modelData.avg
                max: modelData.max
            }
            Item { width: 1; height: list.gap }
        }
    }
    Item {
        objectName: "blocksGap"
        width: 1
        height: list.sectionGap
        visible: (list.rows.length > 0 || list.minAvgMaxRows.length > 0) && list.countLists.length > 0
    }
    Repeater {
        model: list.countLists
        Column {
            required property var modelData
            width: list.width
            StatCountList { width: parent.width; counts: modelData }
            Item { width: 1; height: list.gap }
        }
    }
}
