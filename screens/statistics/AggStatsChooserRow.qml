import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.Components

// One participant of a chooser table: its coloured avatar and name in a card framed in the primary
// colour while selected. A tap toggles the selection.
Item {
    id: row
    required property int index
    required property string name
    required property string color
    required property bool selected
    property bool isTeam: false
    signal toggled(int index)

    width: ListView.view ? ListView.view.width : implicitWidth
    height: AppTheme.responsiveSize(52)
    objectName: "aggStatsRow:" + name

    Rectangle {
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
        }
    }
}
