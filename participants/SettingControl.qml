import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell

// A setting's label (bold, in capitals, dimmed) above its control.
ColumnLayout {
    id: control
    property string label
    default property alias content: holder.data
    spacing: 4
    Layout.fillWidth: true
    Layout.preferredWidth: 1

    Label {
        Layout.fillWidth: true
        text: control.label.toUpperCase()
        font.bold: true
        font.pixelSize: AppTheme.fontSizes.labelMedium
        color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
        wrapMode: Text.Wrap
        maximumLineCount: 4
    }
    Item {
        id: holder
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
    }
}
