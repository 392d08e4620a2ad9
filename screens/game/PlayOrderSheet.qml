import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The participants of a match in play order as they stood when the sheet opened (a bot's throw
// while it is open changes nothing): position, name, whether it is their turn or they threw
// first, and their figure (what they have left, their points or their target) with its note below
// it. `participants` is a match face's participant model; `tinted` gives each position its
// participant's colour.
BottomSheet {
    id: sheet
    property RowListModel participants
    property bool tinted: false

    title: L10n.participantsLabel
    heightRatio: 0.42
    wideMaxHeight: AppTheme.responsiveSizeOf(420)
    onAboutToShow: shown.rows = participants ? participants.rows : []

    RowListModel {
        id: shown
        keyName: "uid"
        roles: ["name", "color", "current", "startedFirst", "scoreText", "scoreNote"]
    }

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
        model: shown
        delegate: Item {
            id: entry
            objectName: "playOrderRow"
            required property int index
            required property string name
            required property color color
            required property bool current
            required property bool startedFirst
            required property string scoreText
            required property string scoreNote
            readonly property string position: String(index + 1)
            readonly property bool active: current
            readonly property bool first: startedFirst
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
                    color: AppTheme.withAlpha(sheet.tinted ? entry.color : AppTheme.primary, (sheet.tinted ? 45 : 35) / 255)
                    Text { anchors.centerIn: parent; text: entry.position; color: AppTheme.onSurface; font.bold: true }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    NameLabel {
                        Layout.fillWidth: true
                        text: entry.name
                        color: AppTheme.onSurface
                        // The size of a plain text's, not of a control's label.
                        font.pointSize: Qt.application.font.pointSize
                        font.weight: 700
                    }
                    Row {
                        spacing: 6
                        Badge { objectName: "activeBadge"; visible: entry.active; text: L10n.active; tint: AppTheme.primary }
                        Badge { objectName: "startedFirstBadge"; visible: entry.first; text: L10n.startedFirst; tint: AppTheme.secondary }
                    }
                }
                ColumnLayout {
                    spacing: 0
                    Text {
                        objectName: "playOrderRemaining"
                        Layout.alignment: Qt.AlignRight
                        text: entry.scoreText
                        color: AppTheme.onSurface
                        font.bold: true
                    }
                    Text {
                        Layout.alignment: Qt.AlignRight
                        visible: entry.scoreNote !== ""
                        text: entry.scoreNote
                        color: AppTheme.onSurfaceVariant
                        font.pixelSize: AppTheme.fontSizes.labelSmall
                    }
                }
            }
        }
    }
}
