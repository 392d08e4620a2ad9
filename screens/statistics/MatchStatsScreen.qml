import QtQuick
import Quorvel.Statistics
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.Components

// A match statistics page: the match, sets and legs levels (all three kept, so each keeps its choices
// while hidden) over the level tabs. The game gives its group chips and its figures.
Item {
    id: screen
    required property MatchStatsFace stats
    required property Component groupSelector
    required property Component figures
    property int selectedTab: 0

    PageBackground { anchors.fill: parent }

    StackLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tabs.top
        anchors.margins: 12
        currentIndex: screen.selectedTab
        Repeater {
            model: [screen.stats.matchLevel, screen.stats.setsLevel, screen.stats.legsLevel]
            MatchStatsLevelView {
                required property var modelData
                objectName: "levelView" + level.level
                level: modelData
                groupSelector: screen.groupSelector
                figures: screen.figures
                onTeamRequested: uid => screen.stats.openTeam(uid)
            }
        }
    }
    MatchStatsTabBar {
        id: tabs
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 56
        currentIndex: screen.selectedTab
        onSelected: index => screen.selectedTab = index
    }
}
