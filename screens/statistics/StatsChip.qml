import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A choice chip: outlined, filled with the primary colour when selected.
AbstractButton {
    id: chip
    property bool selected: false
    property bool bold: false

    implicitHeight: 36
    implicitWidth: Math.max(48, label.implicitWidth + 28)
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        radius: 8
        color: chip.selected ? AppTheme.primary
                             : chip.hovered ? AppTheme.withAlpha(AppTheme.onSurface, 0.08) : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: AppTheme.outline
    }
    contentItem: Text {
        id: label
        text: chip.text
        color: chip.selected ? AppTheme.onPrimary : AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.labelLarge
        font.bold: chip.bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
