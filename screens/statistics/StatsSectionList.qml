import QtQuick
import Quorvel.L10n
import Quorvel.Statistics

// A panel's figures: labelled values, then min/avg/max rows, then counts, each row followed by a gap,
// with a separating gap between the kinds that are present. A row with a label key shows its text,
// otherwise its fixed label.
Column {
    id: list
    property StatsSectionModel sections
    property real gap: 8
    property real sectionGap: 12
    readonly property int rowCount: sections ? sections.rows.count : 0
    readonly property int minAvgMaxCount: sections ? sections.minAvgMaxRows.count : 0
    readonly property int countCount: sections ? sections.counts.count : 0

    Repeater {
        model: list.sections ? list.sections.rows : null
        Column {
            required property string labelKey
            required property string label
            required property string value
            width: list.width
            StatRow { width: parent.width; label: parent.labelKey ? L10n[parent.labelKey] : parent.label; value: parent.value }
            Item { width: 1; height: list.gap }
        }
    }
    Item {
        objectName: "valuesGap"
        width: 1
        height: list.sectionGap
        visible: list.rowCount > 0 && list.minAvgMaxCount > 0
    }
    Repeater {
        model: list.sections ? list.sections.minAvgMaxRows : null
        Column {
            required property string labelKey
            required property string label
            required property string min
            required property string avg
            required property string max
            width: list.width
            MinAvgMaxRow {
                width: parent.width
                baseLabel: parent.labelKey ? L10n[parent.labelKey] : parent.label
                min: parent.min
                avg: parent.avg
                max: parent.max
            }
            Item { width: 1; height: list.gap }
        }
    }
    Item {
        objectName: "blocksGap"
        width: 1
        height: list.sectionGap
        visible: (list.rowCount > 0 || list.minAvgMaxCount > 0) && list.countCount > 0
    }
    StatCountList {
        width: list.width
        visible: list.countCount > 0
        counts: list.sections ? list.sections.counts : null
    }
    Item { width: 1; height: list.gap; visible: list.countCount > 0 }
}
