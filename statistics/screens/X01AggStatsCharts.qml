import QtQuick
import QtQuick.Controls
import Quorvel.Statistics

// The X01 charts of the aggregated statistics page: thirteen expandable cards, every participant one
// series in each. The min/avg/max component starts at average and is shared by the three cards that
// offer it; it stays through new inputs. `expandAll` opens or closes every card.
Flickable {
    id: charts
    required property X01AggStatsView view
    objectName: "x01Charts"
    property int minAvgMaxType: 1
    property int revision: 0
    // Read in the expression, not as a bare statement that may be compiled away (see the panels).
    readonly property var cards: charts.revision >= 0 ? charts.view.chartCards(charts.minAvgMaxType) : []

    function expandAll(open) {
        for (let i = 0; i < cardRepeater.count; ++i) cardRepeater.itemAt(i).expanded = open
    }
    function cardAt(i) { return cardRepeater.itemAt(i) }

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Connections {
        target: charts.view
        function onChanged() { ++charts.revision }
    }
    Column {
        id: column
        width: charts.width
        spacing: 5
        Repeater {
            id: cardRepeater
            model: charts.cards.length
            X01AggStatsChartCard {
                required property int index
                objectName: "chartCard-" + (charts.cards[index] ? charts.cards[index].key : "")
                width: column.width
                card: charts.cards[index] || ({})
                minAvgMaxType: charts.minAvgMaxType
                onMinAvgMaxTypeChosen: type => charts.minAvgMaxType = type
            }
        }
    }
}
