import QtQuick
import Quorvel.Ui
import Quorvel.Components

// The number pad's side of the visit bar: each checked score on its own line, their sum, an arrow and
// the points left in a tinted box; "No" over "check" while nothing is checked. Scaled down to fit.
Item {
    id: display
    property list<string> checked
    property int sum
    property int pointsLeft
    readonly property bool hasChecked: checked.length > 0

    Item {
        id: content
        anchors.centerIn: parent
        width: Math.max(checkedColumn.implicitWidth, noCheckColumn.implicitWidth)
        height: display.hasChecked ? checkedColumn.implicitHeight : noCheckColumn.implicitHeight
        scale: width > 0 && height > 0 ? Math.min(1, (display.width - 8) / width, (display.height - 8) / height) : 1

        Column {
            id: checkedColumn
            anchors.horizontalCenter: parent.horizontalCenter
            visible: display.hasChecked
            spacing: 2
            Repeater {
                model: display.checked
                Text {
                    required property string modelData
                    objectName: "checkedScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.bodyMedium
                }
            }
            Item { width: 1; height: 4 }
            Text {
                objectName: "checkedSum"
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(display.sum)
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleMedium
                font.bold: true
            }
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "arrowDown"
                size: 18
                color: AppTheme.onSurfaceVariant
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: leftText.implicitWidth + 16
                height: leftText.implicitHeight + 6
                radius: 8
                color: AppTheme.withAlpha(AppTheme.primary, (AppTheme.dark ? 110 : 75) / 255)
                Text {
                    id: leftText
                    objectName: "checkedLeft"
                    anchors.centerIn: parent
                    text: String(display.pointsLeft)
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.titleLarge
                    font.bold: true
                }
            }
        }
        Column {
            id: noCheckColumn
            objectName: "noCheck"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !display.hasChecked
            // Fixed English, as on the pad's check key.
            Repeater {
                model: ["No", "check"]
                Text {
                    required property string modelData
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData
                    color: AppTheme.outline
                    font.pixelSize: AppTheme.fontSizes.titleMedium
                }
            }
        }
    }
}
