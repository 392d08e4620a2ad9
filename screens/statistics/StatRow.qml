import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Components
import Quorvel.Ui

// A labelled value on a lightly tinted, rounded background: the label takes the room (two lines at
// most, the whole label as tooltip), the value stands bold on the right.
Rectangle {
    id: row
    property string label
    property string value
    property int valueFormat: Text.PlainText

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 16
    radius: 8
    color: Qt.rgba(AppTheme.primary.r, AppTheme.primary.g, AppTheme.primary.b, 0.08)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        Text {
            id: labelText
            objectName: "statLabel"
            Layout.fillWidth: true
            // Set, so that a mirrored page aligns it to its own side also when it is Latin ("Legs",
            // "Darts Thrown") or a number ("180"): Qt aligns an unset one by the text's own script.
            horizontalAlignment: Text.AlignLeft
            text: row.label
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            HoverHandler { id: labelHover }
            HoverToolTip {
                hovered: labelHover.hovered
                text: row.label
            }
        }
        Text {
            id: valueText
            objectName: "statValue"
            Layout.maximumWidth: row.width / 2
            text: row.value
            textFormat: row.valueFormat
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            font.bold: true
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
