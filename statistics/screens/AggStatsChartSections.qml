import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Statistics

// The chart view of a game whose page shows chart sections (Cricket, Around the clock): one expandable
// section per figure, every participant a line in each.
ScrollView {
    id: charts
    required property AggStatsPageFace view
    contentWidth: availableWidth
    clip: true

    // The face opens and closes the sections through their registry.
    function expandAll(open) {}

    ColumnLayout {
        width: charts.availableWidth
        spacing: 5
        // By count, so that a new range refreshes the sections without closing them.
        Repeater {
            model: charts.view.chartSections.length
            delegate: AggStatsChartSection {
                required property int index
                Layout.fillWidth: true
                section: charts.view.chartSections[index]
                gameType: charts.view.gameType
            }
        }
    }
}
