import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A screen's tabs, each in an equal share of the strip: across the top in portrait, or standing
// down the right edge (`vertical`) in landscape, where labels turn to read downwards. The current
// tab is a primary pill wrapped around its icon (and label), both drawn in on-primary so they stay
// plain on the pill. The strip has no background of its own: it sits on whatever the screen shows.
// Tabs without a label carry their name as a tooltip; with `labelTips` a label that may be cut is the
// tooltip too, and it takes up to `labelLines` lines before its ellipsis.
Item {
    id: strip
    // One entry per tab: {icon, label} or {icon, tip}.
    property var tabs: []
    property int currentIndex: 0
    property bool vertical: false
    property real iconSize: AppTheme.responsiveSize(18)
    property bool labelTips: false
    property int labelLines: 1
    signal activated(int index)

    readonly property int count: Math.max(1, tabs.length)
    readonly property real pillPadding: AppTheme.responsiveSize(16)

    Grid {
        anchors.fill: parent
        columns: strip.vertical ? 1 : strip.count
        Repeater {
            model: strip.tabs
            delegate: AbstractButton {
                id: tab
                required property var modelData
                required property int index
                readonly property bool current: strip.currentIndex === index
                readonly property string label: modelData.label ?? ""
                objectName: "tab:" + index
                width: strip.vertical ? strip.width : strip.width / strip.count
                height: strip.vertical ? strip.height / strip.count : strip.height
                hoverEnabled: true
                onClicked: strip.activated(index)
                readonly property string tip: modelData.tip ?? (strip.labelTips ? label : "")
                // Beside the tab towards the content when the strip stands down the edge, below it
                // when it runs across the top: next to the pointer, not over the next tab.
                AppToolTip {
                    side: strip.vertical ? AppToolTip.Start : AppToolTip.Below
                    wait: 0
                    hovered: tab.hovered && (tab.label === "" || strip.labelTips)
                    text: tab.tip
                }
                background: null
                contentItem: Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: strip.vertical ? parent.width - 4
                                              : Math.min(parent.width - 8, content.width + 2 * strip.pillPadding)
                        height: strip.vertical ? Math.min(parent.height - 8, content.height + 2 * strip.pillPadding)
                                               : parent.height - 6
                        radius: Math.min(width, height) / 2
                        color: tab.current ? AppTheme.primary
                             : tab.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.1) : "transparent"
                    }
                    Grid {
                        id: content
                        anchors.centerIn: parent
                        columns: strip.vertical ? 1 : 2
                        spacing: AppTheme.responsiveSize(8)
                        horizontalItemAlignment: Grid.AlignHCenter
                        verticalItemAlignment: Grid.AlignVCenter
                        AppIcon {
                            name: tab.modelData.icon
                            size: strip.iconSize
                            color: tab.current ? AppTheme.onPrimary : AppTheme.primary
                        }
                        // Down the strip the box stands upright and the text turns about its centre.
                        Item {
                            visible: tab.label !== ""
                            width: strip.vertical ? tabLabel.height : tabLabel.width
                            height: strip.vertical ? tabLabel.width : tabLabel.height
                            Label {
                                id: tabLabel
                                objectName: "tabLabel"
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, strip.vertical
                                                ? tab.height - AppTheme.responsiveSize(72)
                                                : tab.width - strip.iconSize - AppTheme.responsiveSize(48))
                                text: tab.label
                                font.bold: true
                                wrapMode: strip.labelLines > 1 ? Text.Wrap : Text.NoWrap
                                maximumLineCount: strip.labelLines
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                rotation: strip.vertical ? 90 : 0
                                color: tab.current ? AppTheme.onPrimary : AppTheme.onSurface
                            }
                        }
                    }
                }
            }
        }
    }
}
