import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// The visit being typed and the part-scores already checked.
Rectangle {
    id: bar
    required property X01MatchFace match
    implicitHeight: 64
    radius: 16
    color: AppTheme.surfaceContainerHigh

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        Text {
            text: L10n.enterScore
            color: AppTheme.onSurfaceVariant
            Layout.fillWidth: true
            elide: Text.ElideRight
        }
        Text {
            visible: bar.match.checkedScores !== ""
            text: bar.match.checkedScores
            color: AppTheme.onSurfaceVariant
        }
        Text {
            objectName: "typedNumber"
            text: String(bar.match.typedNumber)
            color: AppTheme.onSurface
            font.pixelSize: 32
            font.bold: true
        }
    }
}
