import QtQuick
import QtQuick.Layouts
import Quorvel.Ui

// A small rounded, tinted box: a label on the left and its count bold on the right.
Rectangle {
    id: badge
    property string label
    property int value

    implicitHeight: 32
    implicitWidth: labelText.implicitWidth + valueText.implicitWidth + 24
    radius: 6
    color: Qt.rgba(AppTheme.primary.r, AppTheme.primary.g, AppTheme.primary.b, 0.12)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4
        Text {
            id: labelText
            objectName: "badgeLabel"
            Layout.fillWidth: true
            // "S", "D" and "T" take a mirrored page's side too.
            horizontalAlignment: Text.AlignLeft
            text: badge.label
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodySmall
            elide: Text.ElideRight
        }
        Text {
            id: valueText
            objectName: "badgeValue"
            text: String(badge.value)
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodySmall
            font.bold: true
        }
    }
}
