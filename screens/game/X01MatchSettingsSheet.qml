import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The match's settings as they were when the sheet opened, as tiles: four a row in landscape, two
// otherwise.
BottomSheet {
    id: sheet
    objectName: "matchSettingsSheet"
    property var settings: ({})
    property bool landscape: true
    readonly property var items: {
        const s = settings
        if (s.points === undefined) return []
        const yesNo = on => on ? L10n.yes : L10n.no
        return [
            {icon: "flag", label: L10n.points, value: s.points},
            {icon: "rule", label: L10n.winTypeSetting, value: s.winType === 0 ? L10n.firstTo : L10n.bestOf},
            {icon: "medal", label: L10n.legs, value: s.legsText},
            {icon: "trophy", label: L10n.sets, value: s.setsText},
            {icon: "logIn", label: L10n.doubleIn, value: yesNo(s.doubleIn)},
            {icon: "logOut", label: L10n.doubleOut, value: yesNo(s.doubleOut)},
            {icon: "dialpad", label: L10n.changeInputType, value: s.dartInput ? L10n.darts : L10n.numbers},
            {icon: "swapHorizontal", label: L10n.twoLegsDiff, value: yesNo(s.twoLegsDifference)}
        ]
    }
    readonly property int columns: landscape ? 4 : 2
    readonly property real gap: AppTheme.responsiveSizeOf(12)

    function show(matchSettings, isLandscape) {
        settings = matchSettings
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
                model: sheet.items
                Rectangle {
                    objectName: "matchInfoTile"
                    required property var modelData
                    readonly property string label: modelData.label
                    readonly property string value: modelData.value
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
                        AppIcon { name: modelData.icon; size: 22; color: AppTheme.primary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Text {
                                Layout.fillWidth: true
                                text: modelData.label
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: AppTheme.onSurfaceVariant
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.value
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
