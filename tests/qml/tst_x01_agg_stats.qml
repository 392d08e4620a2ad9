import QtQuick
import QtTest
import Quorvel.Ui
import Quorvel.Statistics

// The X01 charts and panels of the aggregated statistics over three players' games.
TestCase {
    id: test
    name: "X01AggStats"
    width: 1000
    height: 800
    visible: true
    when: windowShown

    Component { id: chartsOf; X01AggStatsCharts { width: 900; height: 800; view: sampleX01AggStats } }
    Component { id: panelsOf; X01AggStatsPanels { width: 1000; height: 700; view: sampleX01AggStats } }

    function test_cardsOpenIntoChartsWithASeriesPerParticipant() {
        const charts = createTemporaryObject(chartsOf, test)
        compare(charts.cards.count, 13)
        verify(!charts.cardAt(0).expanded)
        charts.expandAll(true)
        const hits = charts.cardAt(6)
        verify(hits.expanded)
        const chart = findChild(hits, "chartView")
        verify(chart)
        tryCompare(chart, "count", 6)  // hits and attempts of each player
        // Labelled from 0, the axis running on below it by less than a step for a marker on 0; columns
        // stand on 0.
        const values = chart.axisY(chart.series(0))
        compare(values.tickAnchor, 0)
        verify(values.min < 0 && values.min > -values.tickInterval, values.min)
        const bands = findChild(charts.cardAt(4), "chartView")
        tryCompare(bands, "count", 1)
        compare(bands.series(0).count, 3)  // one column set per player
        compare(bands.axisY(bands.series(0)).min, 0)
        // The legend has one entry per series.
        compare(findChild(hits, "chartLegend").children.length - 1, 6)
        charts.expandAll(false)
        verify(!charts.cardAt(6).expanded)
    }

    function test_oneChooserSetsEveryMinAvgMaxCard() {
        const charts = createTemporaryObject(chartsOf, test)
        charts.expandAll(true)
        const rounds = charts.cardAt(2)
        const maxChoice = findChild(rounds, "minAvgMaxType2")
        verify(maxChoice)
        maxChoice.clicked()
        compare(charts.minAvgMaxType, 2)
        compare(charts.cardAt(5).minAvgMaxType, 2)
        // Anna's first day: round score max 85.
        compare(charts.cardAt(2).figures.lines[0].points[0].y, 85)
    }

    function test_panelsFollowTheGroup() {
        const panels = createTemporaryObject(panelsOf, test)
        compare(panels.panels.length, 3)
        compare(panels.panels[0].rows[0].value, "3")
        panels.group = 2
        compare(panels.panels[1].rows[0].labelKey, "legs")
        compare(panels.panels[1].rows[0].value, "1")
    }
}
