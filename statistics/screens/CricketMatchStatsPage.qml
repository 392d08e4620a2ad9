import QtQuick
import Quorvel.Statistics
import Quorvel.L10n

// The Cricket match statistics page: per panel its labelled values, then on the score group the total
// counters and each target number's, the bull first and the misses last.
MatchStatsScreen {
    objectName: "cricketMatchStatsScreen"
    groupSelector: Component { CricketMatchStatsGroupSelector { objectName: "groupSelector" } }
    figures: Component {
        Column {
            id: column
            readonly property var shown: parent ? parent.figures : ({})
            spacing: 8
            StatsSectionList {
                width: parent.width
                sections: StatsSectionModel { figures: column.shown }
            }
            Repeater {
                model: shown.hits || []
                CricketHitsSummaryRow {
                    required property var modelData
                    objectName: "hitsRow"
                    width: parent.width
                    label: modelData.labelKey ? L10n[modelData.labelKey] : modelData.label
                    target: modelData
                }
            }
        }
    }
}
