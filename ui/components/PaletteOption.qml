import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// One palette of the palette sheet: its name and a diamond in its accent; the selected one is
// tinted and outlined in the accent.
AbstractButton {
    id: option
    property string name
    property color accent
    property bool selected: false

    leftPadding: AppTheme.responsiveSize(16)
    rightPadding: AppTheme.responsiveSize(16)
    topPadding: AppTheme.responsiveSize(12)
    bottomPadding: AppTheme.responsiveSize(12)

    background: Rectangle {
        radius: 12
        color: option.selected ? AppTheme.withAlpha(option.accent, 0.15)
                               : AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.3)
        border.color: option.selected ? option.accent
                                      : AppTheme.withAlpha(AppTheme.outlineVariant, 0.3)
        border.width: option.selected ? 2.0 : 1.2
    }
    contentItem: RowLayout {
        spacing: AppTheme.responsiveSize(8)
        Text {
            Layout.fillWidth: true
            text: option.name
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            font.bold: option.selected
        }
        AppIcon {
            name: "diamond"
            size: AppTheme.responsiveSize(20)
            color: option.accent
        }
    }
}
