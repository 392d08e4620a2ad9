import QtQuick
import Quorvel.Statistics

// One StatRow per counted label, in order, with gaps between them.
Column {
    id: list
    property StatsRowsModel counts
    spacing: 8

    Repeater {
        model: list.counts
        Item {
            required property string label
            required property string value
            width: list.width
            height: row.height
            StatRow { id: row; width: parent.width; label: parent.label; value: parent.value }
        }
    }
}
