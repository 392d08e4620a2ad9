import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Statistics

// One chart of the aggregated-statistics page over figures made in C++ (chartFiguresMap): one line per
// series over the range's days on a date axis that pinches, Ctrl+wheels and pans sideways (its labels
// stepping evenly on day starts across the whole plot, each with its grid line, each point over its
// day's midnight), or band counts as columns over their labels. The value
// axis' labels start at 0; a tap shows the point (or the band) for 3 s; the legend wraps. Dates read
// in the app's language, as the games list writes them.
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

        // Labelled from 0 by the figures' step; its ends may run on past the labels, where a marker
        // on them is drawn whole.
        ValueAxis {
            id: valueAxis
            tickType: ValueAxis.TicksDynamic
            tickAnchor: 0
            tickInterval: root.figures.valueStep ?? 1
            labelFormat: root.figures.labelFormat ?? "%g"
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
        }
        // Dates in ms since the epoch, labelled across the shown part of it as that changes.
        CategoryAxis {
            id: dateAxis
            labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
            onMinChanged: chart.labelDays()
            onMaxChanged: chart.labelDays()
        }
        BarCategoryAxis {
            id: bandAxis
            labelsColor: AppTheme.onSurfaceVariant
            gridLineColor: AppTheme.outlineVariant
        }

        function rebuild() {
            animationOptions = ChartView.SeriesAnimations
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
                if (figures.axisStart !== undefined) {
                    dateAxis.min = figures.axisStart
                    dateAxis.max = figures.axisEnd
                    labelDays()
                }
                for (const s of figures.lines || []) {
                    const line = createSeries(ChartView.SeriesTypeLine, s.name, dateAxis, valueAxis)
                    line.color = s.color
                    line.pointsVisible = true
                    ChartPoints.setMarkerSize(line, 8)
                    line.width = 2
                    if (s.dashed) line.style = Qt.DashLine
                    for (const p of s.points) line.append(p.x, p.y)
                }
            }
            valueAxis.min = figures.valueMin ?? 0
            valueAxis.max = figures.valueMax ?? 1
        }

        function labelDays() {
            if (root.figures.rangeFirst !== undefined)
                DateAxisLabels.label(dateAxis, root.figures.rangeFirst, root.figures.rangeLast, plotArea, width,
                                     L10n.localeName)
        }
        onPlotAreaChanged: labelDays()
        onWidthChanged: labelDays()
        readonly property string language: L10n.localeName
        onLanguageChanged: labelDays()

        Component.onCompleted: rebuild()
        Connections {
            target: root
            function onFiguresChanged() { chart.rebuild() }
        }

        // Zoom and pan redraw at once: a point gliding to its new place would be drawn where a tap
        // does not find it. New figures animate their lines in again.
        function zoomBy(factor) {
            chart.animationOptions = ChartView.NoAnimation
            const area = chart.plotArea
            const width = area.width / factor
            chart.zoomIn(Qt.rect(area.x + (area.width - width) / 2, area.y, width, area.height))
        }
        // A tap on a line's point, or beside it on its marker, shows the point; a press held as long
        // as the user likes shows it too, once it is long. The tap takes no press, so a drag still pans.
        function showPointAt(position) {
            const point = ChartPoints.pointAt(chart, position, 10)
            if (point.name === undefined) return false
            // The name isolated, so that in a right-to-left line the date's day does not join a Latin name.
            tip.show(L10n.inTextDirection(L10n.isolated(point.name) + ": "
                                          + L10n.formatDate(new Date(point.x), "yMMMd") + " · "
                                          + Number(point.y.toFixed(2)) + (root.figures.valueSuffix ?? "")))
            // Above the point, where it covers neither the point nor the controls over the chart.
            tip.x = position.x - tip.implicitWidth / 2
            tip.y = position.y - tip.implicitHeight - 12
            return true
        }
        TapHandler {
            id: pointTap
            enabled: root.figures.bands !== true
            onTapped: eventPoint => chart.showPointAt(eventPoint.position)
            onLongPressed: chart.showPointAt(pointTap.point.position)
        }
        // Pinch to zoom and drag to pan, along the date axis only; Ctrl+wheel zooms and a plain wheel
        // scrolls the page. The handlers take no press: a tap still reaches the bars and shows its band.
        PinchHandler {
            enabled: root.figures.bands !== true
            target: null
            property real lastScale: 1
            onActiveChanged: lastScale = 1
            onUpdated: {
                chart.zoomBy(activeScale / lastScale)
                lastScale = activeScale
            }
        }
        DragHandler {
            enabled: root.figures.bands !== true
            target: null
            yAxis.enabled: false
            property real lastX: 0
            onActiveChanged: lastX = 0
            onTranslationChanged: {
                chart.animationOptions = ChartView.NoAnimation
                chart.scrollLeft(activeTranslation.x - lastX)
                lastX = activeTranslation.x
            }
        }
        WheelHandler {
            enabled: root.figures.bands !== true
            target: null
            acceptedModifiers: Qt.ControlModifier
            onWheel: function(event) { chart.zoomBy(event.angleDelta.y > 0 ? 1.2 : 1 / 1.2) }
        }
        ToolTip {
            id: tip
            objectName: "chartTip"
            timeout: 3000
            function show(message) { text = message; open() }
            // The window hands a press over the tooltip to the tooltip alone, and it stands over the
            // plot: a tap on it shows the point beneath, or closes it where there is none.
            TapHandler {
                parent: tip.contentItem ? tip.contentItem.parent : null
                onTapped: eventPoint => {
                    const at = parent.mapToItem(chart, eventPoint.position)
                    if (!chart.showPointAt(at)) tip.close()
                }
            }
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
