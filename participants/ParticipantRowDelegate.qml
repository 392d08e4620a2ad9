import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// One row of the players or teams table, drawn as a rounded card: the participant's coloured
// avatar, its name, and a round edit button. A tap toggles the row's selection.
Item {
    id: row
    required property int index
    required property string name
    required property string color
    required property bool selected
    property bool isTeam: false
    property real rowHeight: AppTheme.responsiveSize(52)
    signal toggled(int index)
    signal editRequested(int index)

    width: ListView.view ? ListView.view.width : implicitWidth
    height: rowHeight
    objectName: "participantRow:" + name

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.topMargin: AppTheme.responsiveSize(4)
        anchors.bottomMargin: AppTheme.responsiveSize(4)
        radius: 12
        color: row.selected ? AppTheme.withAlpha(AppTheme.primary, 0.15) : AppTheme.surface
        border.width: row.selected ? 1.5 : 1
        border.color: row.selected ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.3)

        TapHandler {
            onTapped: row.toggled(row.index)
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 8
            spacing: 10
            Rectangle {
                objectName: "avatar"
                readonly property color tint: row.color !== "" ? row.color : "#9e9e9e"
                Layout.preferredWidth: AppTheme.responsiveSize(32)
                Layout.preferredHeight: Layout.preferredWidth
                radius: width / 2
                color: AppTheme.withAlpha(tint, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: row.isTeam ? "users" : "person"
                    size: AppTheme.responsiveSize(14)
                    color: parent.tint
                }
            }
            NameLabel {
                objectName: "rowName"
                Layout.fillWidth: true
                text: row.name
                font.weight: 600
            }
            RoundButton {
                objectName: "editButton"
                Layout.preferredWidth: AppTheme.responsiveSize(36)
                Layout.preferredHeight: Layout.preferredWidth
                padding: 0
                flat: true
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: L10n.edit
                }
                onClicked: row.editRequested(row.index)
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        name: "pen"
                        size: AppTheme.responsiveSize(14)
                        color: AppTheme.primary
                    }
                }
            }
        }
    }
}
