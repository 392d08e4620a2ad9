import QtQuick
import QtQuick.Layouts
import Quorvel.Statistics

// The X01 panels of the aggregated statistics page: the group chips over one panel per participant with
// its figures over the range. The group starts at score and stays through new inputs.
ColumnLayout {
    id: table
    required property X01AggStatsView view
    objectName: "x01Panels"
    property int group: 0
    property int revision: 0
    // The revision is read in the expression itself: a bare statement that only reads it may be
    // compiled away, and the panels would keep the old inputs' figures.
    readonly property var panels: table.revision >= 0 ? table.view.panels(table.group) : []
    spacing: 8

    Connections {
        target: table.view
        function onChanged() { ++table.revision }
    }
    X01StatsGroupSelector {
        objectName: "groupSelector"
        Layout.fillWidth: true
        selected: table.group
        onChosen: group => table.group = group
    }
    MatchStatsPanelLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        count: table.panels.length
        delegate: StatsPanel {
            id: panel
            required property int index
            readonly property var figures: table.panels[index] || ({})
            objectName: "aggStatsPanel" + index
            title: figures.title || ""
            StatsSectionList {
                width: parent.width
                sections: StatsSectionModel { figures: panel.figures }
            }
        }
    }
}
