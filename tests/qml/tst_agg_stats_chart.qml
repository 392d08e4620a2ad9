import QtQuick
import QtCharts
import QtTest
import Quorvel.Statistics

// A line chart of the aggregated-statistics page over two players: a tap on a point shows the point
// in the tooltip, also after the chart was dragged sideways or zoomed with Ctrl+wheel; a plain wheel
// leaves the range to the page.
TestCase {
    id: test
    name: "AggStatsChart"
    width: 800
    height: 500
    visible: true
    when: windowShown

    function day(d) { return new Date(2026, 11, d).getTime() }

    Component {
        id: chartOf
        AggStatsChart {
            width: 700
            height: 420
            key: "sample"
            figures: ({
                bands: false,
                lines: [{name: "Anna", color: "#2196f3", dashed: false,
                         points: [{x: test.day(2), y: 45}, {x: test.day(5), y: 52.5}, {x: test.day(8), y: 61}]},
                        {name: "Ben", color: "#e91e63", dashed: true,
                         points: [{x: test.day(3), y: 20}, {x: test.day(7), y: 30.25}]}],
                legend: [{name: "Anna", color: "#2196f3"}, {name: "Ben", color: "#e91e63"}],
                rangeFirst: test.day(1),
                rangeLast: test.day(10),
                axisStart: test.day(1),
                axisEnd: test.day(10),
                valueMax: 70,
                valueStep: 10,
                labelFormat: "%g"
            })
        }
    }

    function test_aTapOnAPointShowsIt_data() {
        return [
            {tag: "tap", series: 0, x: 5, y: 52.5, before: "", text: "Anna: 5 Dec 2026 · 52.5", range: "same"},
            {tag: "dashed line", series: 1, x: 7, y: 30.25, before: "", text: "Ben: 7 Dec 2026 · 30.25", range: "same"},
            {tag: "after a drag", series: 0, x: 5, y: 52.5, before: "drag", text: "Anna: 5 Dec 2026 · 52.5",
             range: "moved"},
            {tag: "after Ctrl+wheel", series: 1, x: 3, y: 20, before: "ctrlWheel", text: "Ben: 3 Dec 2026 · 20",
             range: "narrower"},
            {tag: "after a plain wheel", series: 0, x: 8, y: 61, before: "wheel", text: "Anna: 8 Dec 2026 · 61",
             range: "same"}
        ]
    }

    function test_aTapOnAPointShowsIt(data) {
        const root = createTemporaryObject(chartOf, test)
        const chart = findChild(root, "chartView")
        const tip = findChild(root, "chartTip")
        verify(chart && tip)
        tryCompare(chart, "count", 2)
        wait(1700)  // the lines' entry animation
        const axis = chart.axisX(chart.series(0))
        const start = axis.min
        const width = axis.max - start
        const centre = Qt.point(chart.plotArea.x + chart.plotArea.width / 2, chart.plotArea.y + chart.plotArea.height / 2)
        if (data.before === "drag")
            mouseDrag(chart, centre.x, centre.y, 60, 0)
        else if (data.before === "ctrlWheel")
            mouseWheel(chart, centre.x, centre.y, 0, 120, Qt.NoButton, Qt.ControlModifier)
        else if (data.before === "wheel")
            mouseWheel(chart, centre.x, centre.y, 0, 120)
        wait(data.before === "" ? 0 : 1700)  // the lines move to the new range as they came in
        const shownWidth = axis.max - axis.min
        if (data.range === "same") {
            compare(axis.min, start)
            compare(shownWidth, width)
        } else if (data.range === "moved") {
            verify(axis.min < start, "a drag to the right shows earlier days")
            fuzzyCompare(shownWidth, width, 1000)
        } else {
            verify(shownWidth < width * 0.9, "Ctrl+wheel zooms in")
        }
        verify(!tip.visible)

        const at = chart.mapToPosition(Qt.point(day(data.x), data.y), chart.series(data.series))
        mouseClick(chart, at.x, at.y)
        tryCompare(tip, "visible", true)
        compare(tip.text, data.text)
        compare(tip.timeout, 3000)
    }

    Component {
        id: closePoints
        AggStatsChart {
            width: 700
            height: 420
            key: "close"
            figures: ({
                bands: false,
                lines: [{name: "Anna", color: "#2196f3", dashed: false,
                         points: [{x: test.day(5), y: 50}, {x: test.day(5) + 43200000, y: 55}]}],
                legend: [{name: "Anna", color: "#2196f3"}],
                rangeFirst: test.day(1),
                rangeLast: test.day(10),
                axisStart: test.day(1),
                axisEnd: test.day(10),
                valueMax: 70,
                valueStep: 10,
                labelFormat: "%g"
            })
        }
    }

    // The tooltip of one point stands over its neighbour above it: a tap there, while the tooltip shows
    // or fades after a click outside closed it, shows the neighbour; a tap on the tooltip off any point
    // closes it.
    function test_aTapOnAPointUnderATooltipShowsIt_data() {
        return [{tag: "shown", outside: false}, {tag: "fading", outside: true}]
    }
    function test_aTapOnAPointUnderATooltipShowsIt(data) {
        const root = createTemporaryObject(closePoints, test)
        const chart = findChild(root, "chartView")
        const tip = findChild(root, "chartTip")
        tryCompare(chart, "count", 1)
        wait(1700)
        const lower = chart.mapToPosition(Qt.point(day(5), 50), chart.series(0))
        const upper = chart.mapToPosition(Qt.point(day(5) + 43200000, 55), chart.series(0))
        mouseClick(chart, lower.x, lower.y)
        tryCompare(tip, "visible", true)
        wait(600)
        verify(upper.x > tip.x && upper.x < tip.x + tip.width && upper.y > tip.y && upper.y < tip.y + tip.height,
               "the tooltip covers the upper point")
        if (data.outside) {
            mouseClick(test, 790, 490)
            wait(400)
        }
        mouseClick(chart, upper.x, upper.y)
        wait(700)
        compare(tip.text, "Anna: 5 Dec 2026 · 55")
        verify(tip.visible && tip.opacity > 0.99)
        mouseClick(chart, tip.x + 4, tip.y + 4)
        tryCompare(tip, "visible", false)
    }
}
