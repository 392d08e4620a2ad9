import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui

// A setting's label (bold, in capitals, dimmed) above its control; the control fills the width.
ColumnLayout {
    id: control
    property string label
    spacing: 4
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop

    Label {
        objectName: "settingLabel"
        Layout.fillWidth: true
        // Set, so that a mirrored page aligns it to its own side: "SETS" and "LEGS" stay Latin.
        horizontalAlignment: Text.AlignLeft
        text: control.label.toUpperCase()
        font.bold: true
        font.pixelSize: AppTheme.fontSizes.labelMedium
        color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
        elide: Text.ElideRight
    }
}
