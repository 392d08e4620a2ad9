import QtQuick
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Ui

// One expandable X01 chart card: its title and chevron; opened, the min/avg/max chooser where the figure
// has one over the card's chart.
Rectangle {
    id: card
    // A row of X01ChartCardsModel.
    required property string key
    required property string titleKey
    required property bool minAvgMax
    // The chart's figures: a map, as the chart takes them.
    required property var figures
    property int minAvgMaxType: 1
    property bool expanded: false
    signal minAvgMaxTypeChosen(int type)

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
            objectName: "cardTitle"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            // Set, so that a mirrored page aligns it to its own side: "Legs" and "Sets" stay Latin.
            horizontalAlignment: Text.AlignLeft
            text: card.titleKey ? L10n[card.titleKey] : ""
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
            // Closed, it points forward, the way the line reads; open, down.
            text: LayoutMirroring.enabled ? "\u2039" : "\u203A"
            rotation: card.expanded ? (LayoutMirroring.enabled ? -90 : 90) : 0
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
            visible: card.minAvgMax
            selected: card.minAvgMaxType
            onChosen: type => card.minAvgMaxTypeChosen(type)
        }
        Loader {
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            active: card.expanded
            sourceComponent: AggStatsChart {
                key: card.key
                figures: card.figures
            }
        }
    }
}
