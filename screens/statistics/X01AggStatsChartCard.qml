import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Quorvel.L10n
import Quorvel.Ui

// One expandable X01 chart card: its title and chevron; opened, the min/avg/max chooser where the figure
// has one and a chart with one series per participant (two for hit attempts). Lines run over the range's
// days on a date axis that pinches and pans sideways; band counts stand as columns over the band labels.
// The value axis starts at 0; a tap shows the point; the legend wraps.
Rectangle {
    id: card
    // One entry of X01AggStatsView.chartCards().
    property var card: ({})
    property date rangeStart
    property date rangeEnd
    property int minAvgMaxType: 1
    property bool expanded: false
    signal minAvgMaxTypeChosen(int type)

    readonly property var palette: ["#2196F3", "#E91E63", "#4CAF50", "#FF9800", "#9C27B0", "#00BCD4", "#795548",
                                    "#607D8B"]

    implicitHeight: header.height + (expanded ? body.implicitHeight + 12 : 0)
    radius: 12
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }

    Item {
        id: header
        objectName: "cardHeader"
        width: parent.width
        height: 52
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            text: card.card.titleKey ? L10n[card.card.titleKey] : ""
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleMedium
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Text {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "\u203A"
            rotation: card.expanded ? 90 : 0
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            Behavior on rotation { NumberAnimation { duration: 200 } }
        }
        TapHandler { onTapped: card.expanded = !card.expanded }
    }
    ColumnLayout {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        visible: card.expanded
        MinAvgMaxTypeChooser {
            Layout.fillWidth: true
            visible: card.card.minAvgMax === true
            selected: card.minAvgMaxType
            onChosen: type => card.minAvgMaxTypeChosen(type)
        }
        Loader {
            id: chartLoader
            Layout.fillWidth: true
            Layout.preferredHeight: 320
            Layout.minimumHeight: 200
            active: card.expanded
            sourceComponent: chartComponent
        }
        Flow {
            objectName: "chartLegend"
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: card.legendEntries()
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

    function seriesColor(i, given) { return given !== undefined && given !== null ? given : palette[i % palette.length] }

    function legendEntries() {
        const entries = []
        const lines = card.card.lines || [], columns = card.card.columns || []
        for (let i = 0; i < lines.length; ++i) entries.push({name: lines[i].name, color: seriesColor(i, lines[i].color)})
        for (let i = 0; i < columns.length; ++i) entries.push({name: columns[i].name, color: seriesColor(i)})
        return entries
    }

    Component {
        id: chartComponent
        ChartView {
            id: chart
            objectName: "chartView"
            antialiasing: true
            legend.visible: false
            backgroundColor: "transparent"
            margins { left: 4; right: 12; top: 8; bottom: 4 }
            animationOptions: ChartView.SeriesAnimations
            animationDuration: 1500

            ValueAxis {
                id: valueAxis
                min: 0
                labelFormat: "%g"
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
                let top = 0
                const bands = card.card.bands === true
                if (bands) {
                    bandAxis.categories = card.card.categories || []
                    const bars = createSeries(ChartView.SeriesTypeBar, "bands", bandAxis, valueAxis)
                    const columns = card.card.columns || []
                    for (let i = 0; i < columns.length; ++i) {
                        const set = bars.append(columns[i].name, columns[i].counts)
                        set.color = card.seriesColor(i)
                        for (const v of columns[i].counts) top = Math.max(top, v)
                    }
                    bars.clicked.connect((index, set) => tip.show(set.label + ": " + set.at(index)))
                } else {
                    dateAxis.min = card.rangeStart
                    dateAxis.max = card.rangeEnd.getTime() === card.rangeStart.getTime()
                            ? new Date(card.rangeStart.getTime() + 86400000) : card.rangeEnd
                    const lines = card.card.lines || []
                    for (let i = 0; i < lines.length; ++i) {
                        const line = createSeries(ChartView.SeriesTypeLine, lines[i].name, dateAxis, valueAxis)
                        line.color = card.seriesColor(i, lines[i].color)
                        line.pointsVisible = true
                        line.width = 2
                        if (lines[i].dashed) line.style = Qt.DashLine
                        for (const p of lines[i].points) {
                            line.append(p.x, p.y)
                            top = Math.max(top, p.y)
                        }
                        const name = lines[i].name
                        line.clicked.connect(point => tip.show(name + ": " + Qt.formatDate(new Date(point.x), "d MMM yyyy")
                                                               + " · " + Number(point.y.toFixed(2))))
                    }
                }
                valueAxis.min = 0
                // Headroom above the highest point, so that no point sits on the plot's edge.
                valueAxis.max = Math.max(1, top * 1.1)
                valueAxis.applyNiceNumbers()
            }

            Component.onCompleted: rebuild()
            Connections {
                target: card
                function onCardChanged() { chart.rebuild() }
                function onRangeStartChanged() { chart.rebuild() }
                function onRangeEndChanged() { chart.rebuild() }
            }

            // Pinch to zoom and drag to pan, along the date axis only.
            PinchArea {
                anchors.fill: parent
                enabled: card.card.bands !== true
                property real lastScale: 1
                onPinchStarted: lastScale = 1
                onPinchUpdated: function(pinch) {
                    const factor = pinch.scale / lastScale
                    lastScale = pinch.scale
                    const area = chart.plotArea
                    const width = area.width / factor
                    chart.zoomIn(Qt.rect(area.x + (area.width - width) / 2, area.y, width, area.height))
                }
                MouseArea {
                    anchors.fill: parent
                    property real lastX: 0
                    propagateComposedEvents: true
                    onPressed: function(mouse) { lastX = mouse.x; mouse.accepted = card.card.bands !== true }
                    onPositionChanged: function(mouse) {
                        chart.scrollLeft(mouse.x - lastX)
                        lastX = mouse.x
                    }
                    onWheel: function(wheel) {
                        if (wheel.modifiers & Qt.ControlModifier) {
                            const area = chart.plotArea
                            const width = wheel.angleDelta.y > 0 ? area.width / 1.2 : area.width * 1.2
                            chart.zoomIn(Qt.rect(area.x + (area.width - width) / 2, area.y, width, area.height))
                        } else {
                            wheel.accepted = false
                        }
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
    }
}
