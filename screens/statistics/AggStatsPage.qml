import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Statistics

// The aggregated-statistics page: the range, the start score (where the game's figures depend on it),
// open or close all charts (chart view only) and the switch between the game's own table and chart
// views over the chosen participants' figures.
Item {
    id: page
    required property AggStatsPageFace face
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
                visible: page.face.byStartScore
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
                        if (charts.item) charts.item.expandAll(page.face.allSectionsExpanded)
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

        // The game's views, files named by the face. Made anew on every visit, so their choices (group,
        // min/avg/max component, open cards) start again.
        Loader {
            id: tables
            active: !page.face.graphView
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: setSource(page.face.tablesPage, {view: page.face.view})
        }
        Loader {
            id: charts
            active: page.face.graphView
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: setSource(page.face.chartsPage, {view: page.face.view})
        }
    }
}
