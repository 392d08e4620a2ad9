import QtQuick
import Quorvel.Game
import QtQuick.Controls
import Quorvel.Ui
import Quorvel.Components

// The checkout suggestion at the leading end of the visit bar: "No outshot available", "-", one
// route, or several routes in a scrolling list; doubles and the bull stand out.
Item {
    id: chips
    required property X01MatchFace match
    readonly property RowListModel routes: match.checkoutRoutes
    readonly property int routeCount: routes.count
    readonly property real chipTextSize: AppTheme.textScaleFactor * (routeCount <= 1 ? 18 : routeCount === 2 ? 15 : 13)

    component RouteBox: Rectangle {
        id: box
        // The route's darts ({text, double}) and the points it leaves last.
        property var items: []
        width: column.implicitWidth + 2 * AppTheme.responsiveSizeOf(6)
        height: column.implicitHeight + 2 * AppTheme.responsiveSizeOf(2)
        radius: 10
        color: AppTheme.withAlpha(AppTheme.surfaceContainerHighest, (AppTheme.dark ? 90 : 120) / 255)
        Column {
            id: column
            anchors.centerIn: parent
            Repeater {
                model: box.items
                Rectangle {
                    required property var modelData
                    readonly property bool double_: modelData.double
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    width: chipText.implicitWidth + 2 * AppTheme.responsiveSizeOf(4)
                    height: chipText.implicitHeight + 2 * AppTheme.responsiveSizeOf(2)
                    radius: 5
                    color: double_ ? AppTheme.withAlpha(AppTheme.primary, (AppTheme.dark ? 105 : 55) / 255)
                                   : "transparent"
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: parent.modelData.text
                        color: AppTheme.onSurface
                        font.pixelSize: chips.chipTextSize
                        font.weight: parent.double_ ? Font.Bold : Font.Normal
                        lineHeight: 1.0
                    }
                }
            }
        }
    }

    Text {
        objectName: "checkoutText"
        anchors.fill: parent
        visible: chips.match.checkoutKind !== 2
        text: chips.match.checkoutKind === 0 ? "No outshot available" : "-"
        color: chips.match.checkoutKind === 0 ? AppTheme.onSurface : AppTheme.outline
        font.pixelSize: AppTheme.fontSizes.titleMedium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 9
    }
    Flickable {
        id: list
        anchors.fill: parent
        anchors.leftMargin: AppTheme.responsiveSizeOf(4)
        anchors.rightMargin: AppTheme.responsiveSizeOf(4)
        anchors.topMargin: AppTheme.responsiveSizeOf(6)
        anchors.bottomMargin: AppTheme.responsiveSizeOf(6)
        visible: chips.match.checkoutKind === 2
        clip: true
        contentWidth: width
        contentHeight: Math.max(routeColumn.implicitHeight, height)
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: routeColumn
            width: list.width
            y: Math.max(0, (list.height - implicitHeight) / 2)
            Repeater {
                model: chips.routes
                Column {
                    required property var darts
                    required property int index
                    width: routeColumn.width
                    Item {
                        visible: parent.index > 0
                        width: parent.width
                        height: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: AppTheme.withAlpha(AppTheme.outlineVariant, (AppTheme.dark ? 90 : 60) / 255)
                        }
                    }
                    RouteBox {
                        anchors.horizontalCenter: parent.horizontalCenter
                        items: parent.darts
                    }
                }
            }
        }
    }
}
