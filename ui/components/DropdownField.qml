import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A single-choice drop-down: a box with the selected option's label and an arrow, and a menu
// below it. Compact (smaller padding and arrow) when its height is below the standard 36.
// Bind the choice in effect to `selectedIndex`, not to `currentIndex`: a model made again (its
// texts in another language) puts ComboBox back on its first option without telling a binding of
// `currentIndex`, and the field would show that option while another stays in effect.
ComboBox {
    id: field
    property int selectedIndex: -1
    property real fieldHeight: AppTheme.responsiveSize(36)
    property bool readOnly: false
    property real popupMaxHeight: AppTheme.responsiveSize(200)
    property color arrowColor: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
    readonly property bool compact: fieldHeight < AppTheme.responsiveSize(36)

    currentIndex: selectedIndex
    onModelChanged: currentIndex = Qt.binding(() => field.selectedIndex)
    enabled: !readOnly
    // Scripts with tall glyphs (Urdu's Nastaliq) get the height their text needs.
    implicitHeight: Math.max(fieldHeight, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: AppTheme.responsiveSize(compact ? 6 : 12)
    rightPadding: AppTheme.responsiveSize(compact ? 6 : 12) + arrowIcon.width
    topPadding: AppTheme.responsiveSize(compact ? 2 : 6)
    bottomPadding: AppTheme.responsiveSize(compact ? 2 : 6)
    font.pixelSize: AppTheme.fontSizes.bodyMedium

    background: Rectangle {
        radius: 8
        color: AppTheme.withAlpha(AppTheme.surface, 0.8)
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppTheme.primary
                                        : AppTheme.withAlpha(AppTheme.outline, 0.3)
    }
    indicator: AppIcon {
        id: arrowIcon
        x: field.width - width - AppTheme.responsiveSize(field.compact ? 6 : 12)
        anchors.verticalCenter: parent.verticalCenter
        name: "arrowDown"
        size: AppTheme.responsiveSize(field.compact ? 16 : 20)
        color: field.arrowColor
    }
    contentItem: Text {
        text: field.displayText
        textFormat: Text.PlainText
        font: field.font
        color: AppTheme.onSurface
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        lineHeight: 1.0
    }
    popup.height: Math.min(popup.contentItem.implicitHeight + 2 * popup.padding, popupMaxHeight)
}
