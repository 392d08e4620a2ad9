import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Ui

// One Cricket target number: its label in a narrow box, then singles, doubles and trebles over total,
// darts and score, as six badges of equal width.
RowLayout {
    id: row
    property string label
    property int singles
    property int doubles
    property int trebles
    property int total
    property int darts
    property int score
    spacing: 8

    Text {
        objectName: "hitsLabel"
        Layout.preferredWidth: 56
        // A number or "Bull" takes a mirrored page's side too.
        horizontalAlignment: Text.AlignLeft
        text: row.label
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.bodyMedium
        font.bold: true
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        HoverHandler { id: hover }
        HoverToolTip {
            hovered: hover.hovered
            text: row.label
        }
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 3
        rowSpacing: 4
        columnSpacing: 4
        Repeater {
            model: [["S", "singles"], ["D", "doubles"], ["T", "trebles"],
                    [L10n.total, "total"], [L10n.darts, "darts"], [L10n.score, "score"]]
            StatValueBadge {
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: modelData[0]
                value: row[modelData[1]]
            }
        }
    }
}
