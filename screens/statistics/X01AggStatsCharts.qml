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
    readonly property X01ChartCardsModel cards: cardsModel

    function expandAll(open) {
        for (let i = 0; i < cardRepeater.count; ++i) cardRepeater.itemAt(i).expanded = open
    }
    function cardAt(i) { return cardRepeater.itemAt(i) }

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    X01ChartCardsModel {
        id: cardsModel
        view: charts.view
        minAvgMaxType: charts.minAvgMaxType
    }
    Column {
        id: column
        width: charts.width
        spacing: 5
        Repeater {
            id: cardRepeater
            model: cardsModel
            X01AggStatsChartCard {
                objectName: "chartCard-" + key
                width: column.width
                minAvgMaxType: charts.minAvgMaxType
                onMinAvgMaxTypeChosen: type => charts.minAvgMaxType = type
            }
        }
    }
}
