import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// One row of the drawer: the icon in a tinted box, the label and a chevron; or an indented divider.
ItemDelegate {
    id: row
    property bool divider: false
    property string iconName
    property string label

    enabled: !divider
    // An item delegate takes no focus by default; an entry is a Tab stop.
    activeFocusOnTab: !divider
    height: divider ? 17 : implicitHeight
    topInset: 4
    bottomInset: 4
    topPadding: divider ? 0 : 12
    bottomPadding: divider ? 0 : 12
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        radius: 15
        color: row.divider ? "transparent"
                           : row.pressed ? AppTheme.withAlpha(AppTheme.primary, 0.16)
                           : row.hovered || row.visualFocus ? AppTheme.withAlpha(AppTheme.primary, 0.08)
                                         : "transparent"
        Rectangle {
            visible: row.divider
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            width: parent.width - 20
            height: 1
            color: AppTheme.outlineVariant
        }
    }

    contentItem: RowLayout {
        visible: !row.divider
        spacing: 16
        Rectangle {
            implicitWidth: 34
            implicitHeight: 34
            radius: 10
            color: AppTheme.withAlpha(AppTheme.primary, 0.1)
            AppIcon {
                anchors.centerIn: parent
                name: row.iconName
                size: 18
                color: AppTheme.primary
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.label
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        AppIcon {
            name: "chevronRight"
            size: 16
            color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
        }
    }
}
