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
    // The label's box; the list gives every row the widest one that its rows' labels need.
    property real labelWidth: 56
    // The width of the label on one line: a box narrower than a word would break it ("Total" in
    // Arabic or Tamil), so the box takes the room.
    readonly property real labelNeed: Math.ceil(labelText.implicitWidth)
    property int singles
    property int doubles
    property int trebles
    property int total
    property int darts
    property int score
    spacing: 8

    Text {
        id: labelText
        objectName: "hitsLabel"
        // Never narrower, also where the badges would want the room.
        Layout.minimumWidth: Layout.preferredWidth
        Layout.preferredWidth: Math.max(56, row.labelWidth, row.labelNeed)
        // A number or "Bull" takes a mirrored page's side too.
        horizontalAlignment: Text.AlignLeft
        text: row.label
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.bodyMedium
        font.bold: true
        wrapMode: Text.WordWrap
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
