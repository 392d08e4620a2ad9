import QtQuick
import Quorvel.Statistics
import Quorvel.L10n

// The Around-the-clock match statistics page: per panel its labelled values (the hit rate's label
// reads the same in every language).
MatchStatsScreen {
    objectName: "atcMatchStatsScreen"
    groupSelector: Component { AtcMatchStatsGroupSelector { objectName: "groupSelector" } }
    figures: Component {
        StatsSectionList {
            readonly property var shown: parent ? parent.figures : ({})
            rows: (shown.rows || []).map(r => ({label: r.labelKey ? L10n[r.labelKey] : r.label, value: r.value}))
        }
    }
}
