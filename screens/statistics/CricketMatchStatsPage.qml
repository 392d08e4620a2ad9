import QtQuick
import Quorvel.Statistics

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
            StatsSectionModel { id: figuresModel; figures: column.shown }
            StatsSectionList {
                width: parent.width
                sections: figuresModel
            }
            CricketHitsList {
                width: parent.width
                hits: figuresModel.hits
            }
        }
    }
}
