import QtQuick
import QtQuick.Layouts
import Quorvel.Statistics

// The table view of a game whose page shows one panel per participant (Cricket, Around the clock): the
// game's groups, if it has any, over the panels of the chosen group.
ColumnLayout {
    id: table
    required property AggStatsPageFace view
    spacing: 8

    CricketAggStatsGroupSelector {
        objectName: "groupSelector"
        visible: table.view.groups.length > 0
        Layout.fillWidth: true
        selected: table.view.group
        onChosen: group => table.view.group = group
    }
    MatchStatsPanelLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        count: table.view.panels.length
        delegate: StatsPanel {
            id: panel
            required property int index
            readonly property var figures: table.view.panels[index] || ({})
            objectName: "aggStatsPanel" + index
            title: figures.title || ""
            Column {
                width: parent.width
                spacing: 8
                StatsSectionModel { id: figuresModel; figures: panel.figures }
                StatsSectionList {
                    width: parent.width
                    gap: 4
                    sections: figuresModel
                }
                CricketHitsList {
                    width: parent.width
                    hits: figuresModel.hits
                }
            }
        }
    }
}
