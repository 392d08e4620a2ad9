import QtQuick
import Quorvel.Statistics
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Components

// The X01 match statistics page: the match, sets and legs levels (all three kept, so each keeps its
// choices while hidden) over the level tabs.
Item {
    id: screen
    objectName: "x01MatchStatsScreen"
    required property X01MatchStatsFace stats
    property int selectedTab: 0

    PageBackground { anchors.fill: parent }

    StackLayout {
        id: levels
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tabs.top
        anchors.margins: 12
        currentIndex: screen.selectedTab
        Repeater {
            model: [screen.stats.matchLevel, screen.stats.setsLevel, screen.stats.legsLevel]
            X01MatchStatsLevelView {
                required property var modelData
                objectName: "levelView" + level.level
                level: modelData
                onTeamRequested: uid => AppRouter.push("/game/x01/match/stats/team", screen.stats.openTeam(uid))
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
