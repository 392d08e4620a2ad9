import QtQuick
import Quorvel.Statistics
import Quorvel.L10n

// The X01 match statistics page: per panel its labelled values, min/avg/max rows and score or
// checkout bands.
MatchStatsScreen {
    objectName: "x01MatchStatsScreen"
    groupSelector: Component { X01StatsGroupSelector { objectName: "groupSelector" } }
    figures: Component {
        StatsSectionList {
            readonly property var shown: parent ? parent.figures : ({})
            rows: (shown.rows || []).map(r => ({label: L10n[r.labelKey], value: r.value}))
            minAvgMaxRows: (shown.minAvgMaxRows || []).map(
                               r => ({label: L10n[r.labelKey], min: r.min, avg: r.avg, max: r.max}))
            countLists: (shown.counts || []).length > 0 ? [shown.counts] : []
        }
    }
}
