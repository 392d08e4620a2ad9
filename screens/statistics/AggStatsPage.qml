import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Statistics

// The aggregated-statistics page: the range, the X01 start score, open or close all charts (chart
// view only) and the switch between panels and charts, over the chosen participants' figures.
Item {
    id: page
    required property AggStatsPageFace face
    readonly property bool x01: face.gameType === "x01"
    objectName: "aggStatsPage"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AggStatsDateRangeBar {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                fieldHeight: AppTheme.responsiveChoice(32, 40)
                rangeType: page.face.dateRangeType
                rangeStart: page.face.rangeStart
                rangeEnd: page.face.rangeEnd
                onRangeChosen: type => page.face.chooseRange(type)
                onCustomChosen: (start, end) => page.face.setCustomRange(start, end)
            }
            DropdownField {
                objectName: "startScoreField"
                visible: page.x01
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                fieldHeight: AppTheme.responsiveChoice(32, 40)
                model: page.face.startScores
                selectedIndex: page.face.startScores.indexOf(page.face.startScore)
                onActivated: index => page.face.startScore = page.face.startScores[index]
            }
            Item {
                Layout.preferredWidth: page.face.graphView ? expandButton.implicitWidth : 0
                Layout.preferredHeight: expandButton.implicitHeight
                clip: true
                Behavior on Layout.preferredWidth { NumberAnimation { duration: 250 } }
                PageBarIconButton {
                    id: expandButton
                    objectName: "expandAllButton"
                    iconName: page.face.allSectionsExpanded ? "minus" : "plus"
                    toolTip: page.face.allSectionsExpanded ? L10n.collapseAll : L10n.expandAll
                    enabled: page.face.graphView
                    opacity: page.face.graphView ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    onClicked: {
                        page.face.toggleAllSections()
                        if (x01Charts.item) x01Charts.item.expandAll(page.face.allSectionsExpanded)
                    }
                }
            }
            PageBarIconButton {
                objectName: "viewSwitch"
                iconName: page.face.graphView ? "menu" : "chart"
                toolTip: page.face.graphView ? L10n.showTables : L10n.showCharts
                onClicked: page.face.toggleStatsView()
            }
        }

        // Table view: X01's panels, or one panel per Cricket or Around-the-clock participant with the
        // group chosen above them. Made anew on every visit, so the group starts at score again.
        Loader {
            id: x01Panels
            active: page.x01 && !page.face.graphView
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: X01AggStatsPanels {
                objectName: "x01Panels"
                view: page.face.x01View
            }
        }
        ColumnLayout {
            visible: !page.x01 && !page.face.graphView
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            CricketAggStatsGroupSelector {
                objectName: "groupSelector"
                visible: page.face.groups.length > 0
                Layout.fillWidth: true
                selected: page.face.group
                onChosen: group => page.face.group = group
            }
            MatchStatsPanelLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                count: page.x01 ? 0 : page.face.panels.length
                delegate: StatsPanel {
                    id: panel
                    required property int index
                    readonly property var figures: page.face.panels[index] || ({})
                    objectName: "aggStatsPanel" + index
                    title: figures.title || ""
                    Column {
                        width: parent.width
                        spacing: 8
                        StatsSectionList {
                            width: parent.width
                            gap: 4
                            rows: (panel.figures.rows || []).map(
                                      r => ({label: r.labelKey ? L10n[r.labelKey] : r.label, value: r.value}))
                        }
                        Repeater {
                            model: panel.figures.hits || []
                            CricketHitsSummaryRow {
                                required property var modelData
                                width: parent.width
                                label: modelData.labelKey ? L10n[modelData.labelKey] : modelData.label
                                target: modelData
                            }
                        }
                    }
                }
            }
        }

        // Made anew on every visit: the cards start closed and the component at average.
        Loader {
            id: x01Charts
            active: page.x01 && page.face.graphView
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: X01AggStatsCharts {
                objectName: "x01Charts"
                view: page.face.x01View
            }
        }
        ScrollView {
            id: chartsView
            visible: !page.x01 && page.face.graphView
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: chartsView.availableWidth
                spacing: 5
                // By count, so that a new range refreshes the sections without closing them.
                Repeater {
                    model: page.face.graphView ? page.face.chartSections.length : 0
                    delegate: AggStatsChartSection {
                        required property int index
                        Layout.fillWidth: true
                        section: page.face.chartSections[index]
                        gameType: page.face.gameType
                        rangeStart: page.face.rangeStart
                        rangeEnd: page.face.rangeEnd
                    }
                }
            }
        }
    }
}
