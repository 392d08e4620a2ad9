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

    // A new range changes the sections' figures in place, so open sections stay open.
    ChartListModel {
        id: sections
        charts: charts.view.chartSections
    }
    ColumnLayout {
        width: charts.availableWidth
        spacing: 5
        Repeater {
            model: sections
            delegate: AggStatsChartSection {
                Layout.fillWidth: true
                gameType: charts.view.gameType
            }
        }
    }
}
