import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Quorvel.Ui

// One chart of the aggregated-statistics page over figures made in C++ (chartFiguresMap): one line per
// series over the range's days on a date axis that pinches, Ctrl+wheels and pans sideways, or band counts
// as columns over their labels. The value axis starts at 0; a tap shows the point; the legend wraps.
ColumnLayout {
    id: root
    property string key
    // A map, not a model: the chart makes its series from it in JavaScript.
    property var figures: ({})
    objectName: "chart:" + key

    ChartView {
        id: chart
        objectName: "chartView"
        Layout.fillWidth: true
        Layout.preferredHeight: 320
        Layout.minimumHeight: 200
        antialiasing: true
        legend.visible: false
        backgroundColor: "transparent"
        margins { left: 4; right: 12; top: 8; bottom: 4 }
        animationOptions: ChartView.SeriesAnimations
        animationDuration: 1500

        ValueAxis {
            id: valueAxis
            min: 0
            labelFormat: root.figures.labelFormat ?? "%g"
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
        }
        DateTimeAxis {
            id: dateAxis
            format: "d MMM"
            tickCount: 5
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
        }
        BarCategoryAxis {
            id: bandAxis
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
        }

        function rebuild() {
            removeAllSeries()
            const figures = root.figures
            if (figures.bands === true) {
                bandAxis.categories = figures.categories || []
                const bars = createSeries(ChartView.SeriesTypeBar, "bands", bandAxis, valueAxis)
                for (const column of figures.columns || []) {
                    const set = bars.append(column.name, column.counts)
                    set.color = column.color
                }
                bars.clicked.connect((index, set) => tip.show(set.label + ": " + set.at(index)))
            } else {
                if (figures.axisStart) {
                    dateAxis.min = figures.axisStart
                    dateAxis.max = figures.axisEnd
                }
                for (const s of figures.lines || []) {
                    const line = createSeries(ChartView.SeriesTypeLine, s.name, dateAxis, valueAxis)
                    line.color = s.color
                    line.pointsVisible = true
                    line.width = 2
                    if (s.dashed) line.style = Qt.DashLine
                    for (const p of s.points) line.append(p.x, p.y)
                    line.clicked.connect(point => tip.show(s.name + ": " + Qt.formatDate(new Date(point.x), "d MMM yyyy")
                                                           + " · " + Number(point.y.toFixed(2))))
                }
            }
            valueAxis.min = 0
            valueAxis.max = figures.valueMax ?? 1
            valueAxis.applyNiceNumbers()
        }

        Component.onCompleted: rebuild()
        Connections {
            target: root
            function onFiguresChanged() { chart.rebuild() }
        }

        function zoomBy(factor) {
            const area = chart.plotArea
            const width = area.width / factor
            chart.zoomIn(Qt.rect(area.x + (area.width - width) / 2, area.y, width, area.height))
        }
        // Pinch to zoom and drag to pan, along the date axis only; a plain wheel scrolls the page.
        PinchArea {
            anchors.fill: parent
            enabled: root.figures.bands !== true
            property real lastScale: 1
            onPinchStarted: lastScale = 1
            onPinchUpdated: function(pinch) {
                chart.zoomBy(pinch.scale / lastScale)
                lastScale = pinch.scale
            }
            MouseArea {
                anchors.fill: parent
                property real lastX: 0
                propagateComposedEvents: true
                onPressed: function(mouse) { lastX = mouse.x; mouse.accepted = root.figures.bands !== true }
                onPositionChanged: function(mouse) {
                    chart.scrollLeft(mouse.x - lastX)
                    lastX = mouse.x
                }
                onWheel: function(wheel) {
                    if (wheel.modifiers & Qt.ControlModifier)
                        chart.zoomBy(wheel.angleDelta.y > 0 ? 1.2 : 1 / 1.2)
                    else
                        wheel.accepted = false
                }
            }
        }
        ToolTip {
            id: tip
            objectName: "chartTip"
            timeout: 2500
            function show(message) { text = message; open() }
        }
    }
    Item {
        objectName: "legend:" + root.key
        Layout.fillWidth: true
        implicitHeight: legendFlow.implicitHeight
        Flow {
            id: legendFlow
            objectName: "chartLegend"
            width: parent.width
            spacing: 12
            Repeater {
                model: root.figures.legend || []
                Row {
                    required property var modelData
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12; height: 12; radius: 6
                        color: parent.modelData.color
                    }
                    Text {
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontSizes.bodySmall
                    }
                }
            }
        }
    }
}
