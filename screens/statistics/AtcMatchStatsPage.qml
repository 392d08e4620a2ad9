import QtQuick
import Quorvel.Statistics

// The Around-the-clock match statistics page: per panel its labelled values (the hit rate's label
// reads the same in every language).
MatchStatsScreen {
    objectName: "atcMatchStatsScreen"
    groupSelector: Component { AtcMatchStatsGroupSelector { objectName: "groupSelector" } }
    figures: Component {
        StatsSectionList {
            id: list
            readonly property var shown: parent ? parent.figures : ({})
            sections: StatsSectionModel { figures: list.shown }
        }
    }
}
