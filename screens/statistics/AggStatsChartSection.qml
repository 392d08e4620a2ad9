import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Quorvel.Ui
import Quorvel.Statistics

// One expandable chart of the aggregated-statistics page: its title with a chevron and, when open, a
// line per participant over the range's days on a value axis from 0, a legend that wraps, the value
// of a tapped point for 3 seconds, and zoom (wheel or pinch) and pan along the date axis.
ColumnLayout {
    id: section
    required property var section
    required property string gameType
    required property date rangeStart
    required property date rangeEnd
    spacing: 0
    objectName: "chartSection:" + section.key

    ChartSectionState {
        id: state
        gameType: section.gameType
        key: section.section.key
    }

    AbstractButton {
        objectName: "sectionHeader:" + section.section.key
        Layout.fillWidth: true
        Layout.preferredHeight: AppTheme.responsiveSize(40)
        onClicked: state.expanded = !state.expanded
        background: Rectangle {
            radius: 8
            color: AppTheme.withAlpha(AppTheme.primary, 0.08)
        }
        contentItem: RowLayout {
            Label {
                Layout.fillWidth: true
                leftPadding: 12
                text: section.section.title
                font.weight: 700
                color: AppTheme.primary
            }
            Label {
                rightPadding: 12
                text: state.expanded ? "▴" : "▾"
                color: AppTheme.primary
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        Layout.preferredHeight: active ? AppTheme.responsiveSize(300) : 0
        active: state.expanded
        visible: active
        sourceComponent: ColumnLayout {
            spacing: 4
            ChartView {
                id: chart
                objectName: "chart:" + section.section.key
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 200
                antialiasing: true
                legend.visible: false
                backgroundColor: "transparent"
                theme: AppTheme.dark ? ChartView.ChartThemeDark : ChartView.ChartThemeLight
                DateTimeAxis {
                    id: xAxis
                    format: "dd MMM"
                    tickCount: 5
                    min: section.rangeStart
                    max: new Date(section.rangeEnd.getTime() + 12 * 3600 * 1000)
                }
                ValueAxis {
                    id: yAxis
                    min: 0
                    labelFormat: section.section.percent ? "%.0f%" : "%.0f"
                }
                // The lines of the section's series, drawn again whenever the range changes them.
                function fill() {
                    chart.removeAllSeries()
                    let top = 1
                    for (const s of section.section.series) {
                        const line = chart.createSeries(ChartView.SeriesTypeLine, s.name, xAxis, yAxis)
                        if (s.color !== "") line.color = s.color
                        line.pointsVisible = true
                        line.markerSize = 8
                        for (const p of s.points) {
                            line.append(p.x, p.y)
                            top = Math.max(top, p.y)
                        }
                        line.clicked.connect(point => {
                            tip.text = s.name + ": " + Math.round(point.y * 10) / 10
                            tip.open()
                        })
                    }
                    yAxis.max = Math.ceil(top * 1.1)
                    yAxis.applyNiceNumbers()
                }
                Component.onCompleted: fill()
                Connections {
                    target: section
                    function onSectionChanged() { chart.fill() }
                }
                ToolTip {
                    id: tip
                    timeout: 3000
                }
                WheelHandler {
                    onWheel: event => chart.zoomBy(event.angleDelta.y > 0 ? 1.2 : 1 / 1.2)
                }
                PinchHandler {
                    target: null
                    onScaleChanged: delta => chart.zoomBy(delta)
                }
                DragHandler {
                    target: null
                    property real lastX: 0
                    onActiveChanged: lastX = centroid.position.x
                    onCentroidChanged: {
                        if (!active) return
                        chart.scrollLeft(centroid.position.x - lastX)
                        lastX = centroid.position.x
                    }
                }
                function zoomBy(factor) {
                    const r = Qt.rect(chart.plotArea.x + chart.plotArea.width * (1 - 1 / factor) / 2, chart.plotArea.y,
                                      chart.plotArea.width / factor, chart.plotArea.height)
                    chart.zoomIn(r)
                }
            }
            Flow {
                objectName: "legend:" + section.section.key
                Layout.fillWidth: true
                Layout.leftMargin: 12
                spacing: 12
                Repeater {
                    model: section.section.series
                    delegate: Row {
                        required property var modelData
                        spacing: 4
                        Rectangle {
                            width: 10
                            height: 10
                            radius: 5
                            anchors.verticalCenter: parent.verticalCenter
                            color: modelData.color !== "" ? modelData.color : AppTheme.primary
                        }
                        Label {
                            text: modelData.name
                            textFormat: Text.PlainText
                            font.pixelSize: AppTheme.fontSizes.bodySmall
                        }
                    }
                }
            }
        }
    }
}
