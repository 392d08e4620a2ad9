import QtQuick
import QtQuick.Controls
import Quorvel.Shell

// Tabs standing down the right edge of a landscape screen, each in an equal share of the height.
// The current tab is a primary pill wrapped around its icon (and label, turned to read downwards),
// both drawn in on-primary so they stay plain on the pill. The strip has no background of its own:
// it sits on whatever the screen shows. Tabs without a label carry their name as a tooltip.
Column {
    id: strip
    // One entry per tab: {icon, label} or {icon, tip}.
    property var tabs: []
    property int currentIndex: 0
    property real iconSize: AppTheme.responsiveSize(18)
    signal activated(int index)

    Repeater {
        model: strip.tabs
        delegate: AbstractButton {
            id: tab
            required property var modelData
            required property int index
            readonly property bool current: strip.currentIndex === index
            readonly property string label: modelData.label ?? ""
            objectName: "sideTab:" + index
            width: strip.width
            height: strip.height / Math.max(1, strip.tabs.length)
            hoverEnabled: true
            onClicked: strip.activated(index)
            ToolTip.visible: hovered && label === "" && (modelData.tip ?? "") !== ""
            ToolTip.text: modelData.tip ?? ""
            background: null
            contentItem: Item {
                Rectangle {
                    objectName: "sideTabPill"
                    anchors.centerIn: parent
                    width: parent.width - 4
                    height: Math.min(parent.height - 8, content.height + 2 * AppTheme.responsiveSize(16))
                    radius: width / 2
                    color: tab.current ? AppTheme.primary
                         : tab.hovered ? AppTheme.withAlpha(AppTheme.primary, 0.1) : "transparent"
                }
                Column {
                    id: content
                    anchors.centerIn: parent
                    spacing: AppTheme.responsiveSize(8)
                    AppIcon {
                        objectName: "sideTabIcon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tab.modelData.icon
                        size: strip.iconSize
                        color: tab.current ? AppTheme.onPrimary : AppTheme.primary
                    }
                    // The box stands upright; the text turns about the box's centre.
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: tab.label !== ""
                        width: sideLabel.height
                        height: sideLabel.width
                        Label {
                            id: sideLabel
                            objectName: "sideTabLabel"
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, tab.height - AppTheme.responsiveSize(72))
                            text: tab.label
                            font.bold: true
                            elide: Text.ElideRight
                            rotation: 90
                            color: tab.current ? AppTheme.onPrimary : AppTheme.onSurface
                        }
                    }
                }
            }
        }
    }
}
