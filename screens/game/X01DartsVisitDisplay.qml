import QtQuick
import Quorvel.Game
import Quorvel.Ui
import Quorvel.Components

// The dart pad's side of the visit bar: one row per dart slot (its text in the colour of its ring,
// its points on the right) and the points left after the entered darts.
Column {
    id: display
    // The match face's three slots (label, points, kind): "" when free; kind 0 plain, 1 double, 2 treble.
    property RowListModel darts
    property int pointsLeft
    readonly property real rowHeight: height / 4

    Repeater {
        model: display.darts
        Item {
            required property string label
            required property string points
            required property int kind
            width: display.width
            height: display.rowHeight
            Text {
                objectName: "dartLabel"
                anchors.left: parent.left
                anchors.right: pointsText.left
                anchors.leftMargin: 8
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: parent.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: parent.kind === 1 ? DartPadMultiplier.doubleColor
                     : parent.kind === 2 ? DartPadMultiplier.trebleColor
                     : AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleMedium
                font.bold: true
            }
            Text {
                id: pointsText
                objectName: "dartPoints"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: parent.points
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.titleMedium
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.withAlpha(AppTheme.outlineVariant, (AppTheme.dark ? 100 : 70) / 255)
            }
        }
    }
    Item {
        width: display.width
        height: display.rowHeight
        Text {
            objectName: "dartsLeft"
            anchors.fill: parent
            text: String(display.pointsLeft)
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPixelSize: 9
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
