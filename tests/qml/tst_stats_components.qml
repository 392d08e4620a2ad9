import QtQuick
import QtTest
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Statistics

// The statistics view components: group chips, rows and their gaps, panels and the linked scrolling of
// side-by-side panels.
TestCase {
    id: test
    name: "StatsComponents"
    width: 1000
    height: 600
    visible: true
    when: windowShown

    Component { id: x01Selector; X01StatsGroupSelector { width: 600 } }
    Component { id: cricketSelector; CricketMatchStatsGroupSelector { width: 600 } }
    Component { id: sectionList; StatsSectionList { width: 400 } }
    Component { id: sectionsOf; StatsSectionModel {} }
    Component { id: minAvgMax; MinAvgMaxRow { width: 400 } }
    Component {
        id: panel
        StatsPanel {
            width: 400
            title: "Anna"
            Rectangle { width: 10; height: 300 }
        }
    }
    Component {
        id: layoutOf
        MatchStatsPanelLayout {
            id: layout
            property var heights: [900, 500]
            width: 1000
            height: 400
            count: 2
            delegate: StatsPanel {
                required property int index
                objectName: "panel" + index
                title: "P" + index
                Rectangle { width: 10; height: layout.heights[index] }
            }
        }
    }
    Component { id: hitsRow; CricketHitsSummaryRow { width: 500 } }
    Component { id: hitsList; CricketHitsList { width: 500 } }
    Component {
        id: frosted
        Item {
            width: 400; height: 300
            property alias panel: card
            Rectangle { id: backdrop; anchors.fill: parent; color: "#3366cc" }
            FrostedPanel {
                id: card
                backdrop: backdrop
                outerMargin: 8
                Text { objectName: "frostedChild"; text: "inside" }
            }
        }
    }
    SignalSpy { id: chosenSpy; signalName: "chosen" }

    function chip(selector, index) { return findChild(selector, "groupChip" + index) }

    function test_groupSelectorsOfferTheirGroupsAndReportEveryChoice() {
        const x01 = createTemporaryObject(x01Selector, test, {selected: 1})
        waitForRendering(x01)
        compare(x01.count, 3)
        compare(chip(x01, 1).text, "Checkout")
        verify(chip(x01, 1).selected)
        chosenSpy.target = x01
        chosenSpy.clear()
        mouseClick(chip(x01, 1))
        compare(chosenSpy.count, 1)
        compare(chosenSpy.signalArguments[0][0], 1)
        const cricket = createTemporaryObject(cricketSelector, test)
        compare(cricket.count, 2)
    }

    function test_minAvgMaxRowShowsTheTripleWithTheAverageBold() {
        const row = createTemporaryObject(minAvgMax, test, {baseLabel: "Round score", min: "20", avg: "47.90", max: "100"})
        compare(findChild(row, "statLabel").text, "Round score (min/avg/max)")
        compare(findChild(row, "statValue").text, "20 / <b>47.90</b> / 100")
    }

    function test_sectionListSeparatesOnlyKindsThatArePresent_data() {
        return [
            {tag: "values only", rows: 2, triples: 0, blocks: 0, valuesGap: false, blocksGap: false},
            {tag: "values and triples", rows: 1, triples: 1, blocks: 0, valuesGap: true, blocksGap: false},
            {tag: "triples and blocks", rows: 0, triples: 1, blocks: 1, valuesGap: false, blocksGap: true},
            {tag: "empty", rows: 0, triples: 0, blocks: 0, valuesGap: false, blocksGap: false},
        ]
    }

    function test_sectionListSeparatesOnlyKindsThatArePresent(data) {
        const rows = [], triples = [], blocks = []
        for (let i = 0; i < data.rows; ++i) rows.push({label: "r" + i, value: "1"})
        for (let i = 0; i < data.triples; ++i) triples.push({label: "t" + i, min: "-", avg: "-", max: "-"})
        for (let i = 0; i < data.blocks; ++i) blocks.push({label: "180", count: 2})
        const sections = createTemporaryObject(sectionsOf, test,
                                               {figures: {rows: rows, minAvgMaxRows: triples, counts: blocks}})
        const list = createTemporaryObject(sectionList, test, {sections: sections})
        compare(findChild(list, "valuesGap").visible, data.valuesGap)
        compare(findChild(list, "blocksGap").visible, data.blocksGap)
        if (data.tag === "empty") compare(list.implicitHeight, 0)
    }

    function test_sectionListLabelsRowsByTheirKeyOrFixedText() {
        const sections = createTemporaryObject(sectionsOf, test, {figures: {
            rows: [{labelKey: "gamesPlayed", label: "", value: "3"}, {labelKey: "", label: "Hit Rate", value: "50%"}],
            minAvgMaxRows: [{labelKey: "roundScore", min: "20", avg: "47.90", max: "100"}],
            counts: [{label: "180", count: 2}]}})
        const list = createTemporaryObject(sectionList, test, {sections: sections})
        const labels = [], values = []
        for (const label of findChildrenNamed(list, "statLabel")) labels.push(label.text)
        for (const value of findChildrenNamed(list, "statValue")) values.push(value.text)
        compare(labels, [L10n.gamesPlayed, "Hit Rate", L10n.roundScore + " (min/avg/max)", "180"])
        compare(values, ["3", "50%", "20 / <b>47.90</b> / 100", "2"])
        // New figures replace the rows.
        sections.figures = {rows: [{labelKey: "", label: "Darts", value: "9"}]}
        compare(list.rowCount, 1)
        compare(list.minAvgMaxCount, 0)
    }

    function test_cricketHitsListARowPerTargetWithItsCounters() {
        const sections = createTemporaryObject(sectionsOf, test, {figures: {hits: [
            {labelKey: "total", label: "", singles: 1, doubles: 0, trebles: 2, total: 3, darts: 9, score: 60},
            {labelKey: "", label: "20", singles: 4, doubles: 2, trebles: 1, total: 7, darts: 12, score: 140}]}})
        const list = createTemporaryObject(hitsList, test, {hits: sections.hits})
        const rows = findChildrenNamed(list, "hitsRow")
        compare(rows.map(row => row.label), [L10n.total, "20"])
        const values = []
        for (const badge of findChildrenNamed(rows[1], "badgeValue")) values.push(badge.text)
        compare(values, ["4", "2", "1", "7", "12", "140"])
        sections.figures = {}
        verify(!list.visible)
    }

    function test_cricketHitsShowSixCountersInOrder() {
        const row = createTemporaryObject(hitsRow, test, {label: "20", singles: 4, doubles: 2, trebles: 1, total: 7,
                                                          darts: 12, score: 140})
        const values = []
        for (const badge of findChildrenNamed(row, "badgeValue")) values.push(badge.text)
        compare(values, ["4", "2", "1", "7", "12", "140"])
    }

    function test_frostedPanelFrostsByTheme_data() {
        return [{tag: "light", dark: false, fill: 1, border: 0.5}, {tag: "dark", dark: true, fill: 0, border: 0.1}]
    }

    function test_frostedPanelFrostsByTheme(data) {
        const wasDark = AppTheme.dark
        AppTheme.dark = data.dark
        const holder = createTemporaryObject(frosted, test)
        const fill = findChild(holder.panel, "frostFill")
        fuzzyCompare(fill.color.r, data.fill, 0.01)
        fuzzyCompare(fill.color.a, 0.2, 0.01)
        fuzzyCompare(fill.border.color.a, data.border, 0.01)
        // The child sits inside the margin and the padding.
        const child = findChild(holder.panel, "frostedChild")
        compare(child.mapToItem(holder, 0, 0).x, 8 + holder.panel.padding)
        AppTheme.dark = wasDark
    }

    function findChildrenNamed(root, name) {
        const found = []
        const visit = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name) found.push(child)
                visit(child)
            }
        }
        visit(root)
        return found
    }

    function test_unboundedPanelShowsItsWholeContent() {
        const p = createTemporaryObject(panel, test)
        verify(!p.scroller.interactive)
        compare(p.scroller.height, p.scroller.contentHeight)
        verify(p.implicitHeight > 300)
    }

    function test_sideBySidePanelsScrollTogether() {
        AppTheme.windowSize = Qt.size(1280, 800)
        const layout = createTemporaryObject(layoutOf, test)
        verify(layout.sideBySide)
        const tall = layout.panelAt(0).scroller, shorter = layout.panelAt(1).scroller
        tall.contentY = 100
        compare(shorter.contentY, 100)
        tall.contentY = 700
        fuzzyCompare(shorter.contentY, shorter.contentHeight - shorter.height, 0.5)
        shorter.contentY = 10
        compare(tall.contentY, 10)
    }

    function test_narrowOrPortraitLayoutsStack_data() {
        return [
            {tag: "600 wide", width: 600, window: Qt.size(1280, 800), sideBySide: true},
            {tag: "599 wide", width: 599, window: Qt.size(1280, 800), sideBySide: false},
            {tag: "portrait", width: 1000, window: Qt.size(800, 1280), sideBySide: false},
        ]
    }

    function test_narrowOrPortraitLayoutsStack(data) {
        AppTheme.windowSize = data.window
        const layout = createTemporaryObject(layoutOf, test, {width: data.width})
        compare(layout.sideBySide, data.sideBySide)
        verify(layout.panelAt(0).bounded === data.sideBySide)
        if (!data.sideBySide) compare(layout.panelAt(0).height, layout.panelAt(0).implicitHeight)
    }

    function cleanup() { AppTheme.windowSize = Qt.size(1280, 800) }
}
