import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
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
                currentIndex: page.face.startScores.indexOf(page.face.startScore)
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
                    enabled: page.face.graphView
                    opacity: page.face.graphView ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    onClicked: {
                        page.face.toggleAllSections()
                        if (page.x01) x01Charts.expandAll(page.face.allSectionsExpanded)
                    }
                }
            }
            PageBarIconButton {
                objectName: "viewSwitch"
                iconName: page.face.graphView ? "menu" : "chart"
                onClicked: page.face.toggleStatsView()
            }
        }

        // Table view: one panel per participant, the group chosen above them.
        ColumnLayout {
            visible: !page.face.graphView
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            TabBar {
                objectName: "groupTabs"
                visible: page.face.groups.length > 0
                Layout.fillWidth: true
                currentIndex: page.face.group
                onCurrentIndexChanged: page.face.group = currentIndex
                Repeater {
                    model: page.face.groups
                    delegate: TabButton {
                        required property string modelData
                        text: L10n[modelData]
                    }
                }
            }
            ScrollView {
                id: panelsView
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                clip: true
                Flow {
                    width: panelsView.availableWidth
                    spacing: 8
                    Repeater {
                        model: page.face.panels
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "panel:" + modelData.name
                            width: Math.max(240, (panelsView.availableWidth - 8 * 2) / Math.min(3, Math.max(1, page.face.participantCount)))
                            height: panelColumn.implicitHeight + 16
                            radius: 12
                            color: AppTheme.withAlpha(AppTheme.surface, 0.85)
                            border.width: 1
                            border.color: AppTheme.withAlpha(modelData.color, 0.6)
                            ColumnLayout {
                                id: panelColumn
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 4
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.name
                                    textFormat: Text.PlainText
                                    font.weight: 700
                                    color: modelData.color
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                }
                                Repeater {
                                    model: modelData.rows
                                    delegate: RowLayout {
                                        required property var modelData
                                        Layout.fillWidth: true
                                        Label {
                                            Layout.fillWidth: true
                                            text: modelData.labelKey !== "" ? L10n[modelData.labelKey] : modelData.label
                                            elide: Text.ElideRight
                                            color: AppTheme.onSurfaceVariant
                                        }
                                        Label {
                                            objectName: "value:" + (modelData.labelKey !== "" ? modelData.labelKey : modelData.label)
                                            text: modelData.value
                                            font.weight: 600
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Chart view: X01's cards, or the Cricket and Around-the-clock sections.
        X01AggStatsCharts {
            id: x01Charts
            objectName: "x01Charts"
            visible: page.x01 && page.face.graphView
            Layout.fillWidth: true
            Layout.fillHeight: true
            view: page.face.x01View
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
