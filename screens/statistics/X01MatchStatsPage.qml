import QtQuick
import Quorvel.Statistics

// The X01 match statistics page: per panel its labelled values, min/avg/max rows and score or
// checkout bands.
MatchStatsScreen {
    objectName: "x01MatchStatsScreen"
    groupSelector: Component { X01StatsGroupSelector { objectName: "groupSelector" } }
    figures: Component {
        StatsSectionList {
            id: list
            readonly property var shown: parent ? parent.figures : ({})
            sections: StatsSectionModel { figures: list.shown }
        }
    }
}
