import QtQuick
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The match's settings as they were when the sheet opened, as tiles: four a row in landscape, two
// otherwise.
BottomSheet {
    id: sheet
    objectName: "matchSettingsSheet"
    required property X01MatchFace match
    property bool landscape: true
    readonly property int columns: landscape ? 4 : 2
    readonly property real gap: AppTheme.responsiveSizeOf(12)

    function show(isLandscape) {
        match.openMatchSettings()
        landscape = isLandscape
        open()
    }

    title: L10n.x01SettingsTitle
    contentHeightHint: grid.implicitHeight + 16

    Flickable {
        anchors.fill: parent
        contentHeight: grid.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        GridLayout {
            id: grid
            objectName: "matchSettingsGrid"
            x: 16
            y: 4
            width: parent.width - 32
            columns: sheet.columns
            columnSpacing: sheet.gap
            rowSpacing: sheet.gap
            Repeater {
                model: sheet.match.settingsTiles
                Rectangle {
                    id: tileItem
                    objectName: "matchInfoTile"
                    required property string icon
                    required property string labelKey
                    required property string valueText
                    required property string valueKey
                    readonly property string label: L10n[labelKey]
                    readonly property string value: valueKey !== "" ? L10n[valueKey] : valueText
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: tile.implicitHeight + 20
                    radius: 10
                    color: AppTheme.withAlpha(AppTheme.surfaceContainerHigh, AppTheme.dark ? 0.5 : 0.7)
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
                    RowLayout {
                        id: tile
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 14
                        AppIcon { name: tileItem.icon; size: 22; color: AppTheme.primary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                Layout.fillWidth: true
                                text: tileItem.label
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: AppTheme.onSurfaceVariant
                            }
                            Text {
                                Layout.fillWidth: true
                                text: tileItem.value
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: AppTheme.onSurface
                                font.bold: true
                            }
                        }
                    }
                }
            }
        }
    }
}
