import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A shortcut card of the home page: a gradient tile with its icon, and the label below. Tab
// reaches it; Enter, like Space, opens it.
AbstractButton {
    id: card
    objectName: "homeCard"
    property string iconName
    property string label
    readonly property real side: AppTheme.responsiveChoice(70, 104, 1.18)
    readonly property real cornerRadius: AppTheme.responsiveChoice(20, 34, 1.18)

    implicitWidth: side
    implicitHeight: tile.height + AppTheme.responsiveSize(8) + caption.implicitHeight

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {}
    background: Item {
        Rectangle {
            id: shadow
            x: tile.x
            y: tile.y + 4
            width: tile.width
            height: tile.height
            radius: card.cornerRadius
            color: AppTheme.withAlpha(AppTheme.primary, 0.2)
            opacity: 0.9
        }
        Rectangle {
            id: tile
            width: card.side
            height: card.side
            radius: card.cornerRadius
            gradient: Gradient {
                orientation: Gradient.Vertical
                GradientStop { position: 0; color: AppTheme.primary }
                GradientStop { position: 1; color: AppTheme.withAlpha(AppTheme.primary, 0.8) }
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: card.pressed ? Qt.rgba(0, 0, 0, 0.12) : card.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            }
            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: AppTheme.responsiveChoice(32, 46, 1.18)
                color: AppTheme.onPrimary
            }
        }
        Text {
            id: caption
            anchors.top: tile.bottom
            anchors.topMargin: AppTheme.responsiveSize(8)
            anchors.horizontalCenter: tile.horizontalCenter
            width: Math.max(tile.width + 24, implicitWidth)
            horizontalAlignment: Text.AlignHCenter
            text: card.label
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.wide ? AppTheme.fontSizes.titleSmall : AppTheme.fontSizes.labelMedium
            font.bold: true
        }
    }
}
