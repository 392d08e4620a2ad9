import QtQuick
import Quorvel.Shell

// The page bar's button showing the current palette's accent as a rounded diamond.
PageBarIconButton {
    property int palette: 2
    iconName: "diamond"
    iconSize: AppTheme.responsiveSize(28)
    iconColor: AppTheme.paletteAccent(palette)
}
