import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The participants in play order as they were when the sheet opened: position, name, whether it is
// their turn or they threw first, and what they have left.
GameBottomSheet {
    id: sheet
    objectName: "playOrderSheet"
    property var rows: []

    function show(participants) {
        rows = participants
        open()
    }

    title: L10n.x01ParticipantsTitle
    sheetHeight: Math.min((parent ? parent.height : 0) * 0.42, AppTheme.wide ? AppTheme.responsiveSizeOf(420) : Infinity)

    component Badge: Rectangle {
        property alias text: badgeText.text
        property color tint
        width: badgeText.implicitWidth + 12
        height: badgeText.implicitHeight + 4
        radius: 8
        color: AppTheme.withAlpha(tint, 35 / 255)
        border.width: 1
        border.color: AppTheme.withAlpha(tint, 130 / 255)
        Text {
            id: badgeText
            anchors.centerIn: parent
            color: parent.tint
            font.pixelSize: AppTheme.fontSizes.labelSmall
            font.bold: true
        }
    }

    ListView {
        anchors.fill: parent
        clip: true
        model: sheet.rows
        delegate: Item {
            id: entry
            objectName: "playOrderRow"
            required property var modelData
            required property int index
            readonly property string position: String(index + 1)
            readonly property string name: modelData.name
            readonly property bool active: modelData.current === true
            readonly property bool first: modelData.startedFirst === true
            width: ListView.view.width
            height: 60
            Rectangle {
                visible: entry.index > 0
                x: 16
                width: parent.width - 32
                height: 1
                color: AppTheme.withAlpha(AppTheme.outline, 50 / 255)
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    radius: 16
                    color: AppTheme.withAlpha(AppTheme.primary, 35 / 255)
                    Text { anchors.centerIn: parent; text: entry.position; color: AppTheme.onSurface; font.bold: true }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: entry.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.onSurface
                        font.weight: 700
                    }
                    Row {
                        spacing: 6
                        Badge { objectName: "activeBadge"; visible: entry.active; text: L10n.active; tint: AppTheme.primary }
                        Badge { objectName: "startedFirstBadge"; visible: entry.first; text: L10n.startedFirst; tint: AppTheme.secondary }
                    }
                }
                Text {
                    objectName: "playOrderRemaining"
                    text: String(entry.modelData.remaining)
                    color: AppTheme.onSurface
                    font.bold: true
                }
            }
        }
    }
}
