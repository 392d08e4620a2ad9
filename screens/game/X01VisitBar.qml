import QtQuick
import Quorvel.Game
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// The framed bar of the shown participant: the checkout suggestion, the points left, and the visit
// being entered (the typed number with the checked parts, or the darts entered on the dart pad).
Rectangle {
    id: bar
    required property X01MatchFace match
    implicitHeight: 96
    radius: 16
    color: AppTheme.surfaceContainerHigh
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.outline, 0.35)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 8
        X01CheckoutRouteChips {
            Layout.preferredWidth: AppTheme.responsiveChoice(88, 150)
            Layout.fillHeight: true
            match: bar.match
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: bar.match.viewedName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.bodyMedium
            }
            Text {
                objectName: "viewedRemaining"
                Layout.fillWidth: true
                text: String(bar.match.viewedRemaining)
                color: AppTheme.onSurface
                font.pixelSize: 34
                font.bold: true
            }
        }
        ColumnLayout {
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignRight
            spacing: 0
            Text {
                Layout.alignment: Qt.AlignRight
                visible: text !== ""
                text: bar.match.dartInput ? bar.match.enteredDarts.join("  ") : bar.match.checkedScores
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.titleMedium
            }
            Text {
                objectName: "typedNumber"
                Layout.alignment: Qt.AlignRight
                visible: !bar.match.dartInput
                text: String(bar.match.typedNumber)
                color: AppTheme.primary
                font.pixelSize: 34
                font.bold: true
            }
        }
    }
}
