import QtQuick
import Quorvel.Ui
import Quorvel.L10n

// The page bar's button showing the current palette's accent as a rounded diamond.
PageBarIconButton {
    property int palette: 2
    iconName: "diamond"
    toolTip: L10n.theme
    iconSize: AppTheme.responsiveSize(28)
    iconColor: AppTheme.paletteAccent(palette)
}
