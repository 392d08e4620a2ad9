import QtQuick
import Quorvel.L10n
import Quorvel.Statistics

// A Cricket panel's hits: the total counters, then each target number's, one row each.
Column {
    id: list
    property StatsRowsModel hits
    visible: hits !== null && hits.count > 0
    spacing: 8
    // One box for every row's label, as wide as the widest of them needs.
    readonly property real labelWidth: {
        let widest = 56
        for (let i = 0; i < rows.count; ++i) {
            const item = rows.itemAt(i)
            if (item) widest = Math.max(widest, item.labelNeed)
        }
        return widest
    }

    Repeater {
        id: rows
        model: list.hits
        Item {
            required property string labelKey
            required property string label
            required property int singles
            required property int doubles
            required property int trebles
            required property int total
            required property int darts
            required property int score
            readonly property real labelNeed: row.labelNeed
            width: list.width
            height: row.height
            CricketHitsSummaryRow {
                id: row
                objectName: "hitsRow"
                width: parent.width
                label: parent.labelKey ? L10n[parent.labelKey] : parent.label
                labelWidth: list.labelWidth
                singles: parent.singles
                doubles: parent.doubles
                trebles: parent.trebles
                total: parent.total
                darts: parent.darts
                score: parent.score
            }
        }
    }
}
