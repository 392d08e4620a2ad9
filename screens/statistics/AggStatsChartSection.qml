import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.Statistics

// One expandable chart of the aggregated-statistics page: its title with a chevron over the section's
// chart when open. The open flag is kept in the game's registry, so expand all reaches it.
ColumnLayout {
    id: section
    // A row of a ChartListModel over AggStatsPageFace.chartSections.
    required property string key
    required property string title
    // The chart's figures: a map, as the chart takes them.
    required property var figures
    required property string gameType
    spacing: 0
    objectName: "chartSection:" + key

    ChartSectionState {
        id: state
        gameType: section.gameType
        key: section.key
    }

    AbstractButton {
        objectName: "sectionHeader:" + section.key
        Layout.fillWidth: true
        Layout.preferredHeight: AppTheme.responsiveSize(40)
        // The same on both sides: a Text's own padding stays put when the page mirrors.
        leftPadding: 12
        rightPadding: 12
        onClicked: state.expanded = !state.expanded
        background: Rectangle {
            radius: 8
            color: AppTheme.withAlpha(AppTheme.primary, 0.08)
        }
        contentItem: RowLayout {
            Label {
                objectName: "sectionTitle"
                Layout.fillWidth: true
                // Set, so that a mirrored page aligns the title (English in every language) to its side.
                horizontalAlignment: Text.AlignLeft
                text: section.title
                font.weight: 700
                color: AppTheme.primary
            }
            Label {
                text: state.expanded ? "▴" : "▾"
                color: AppTheme.primary
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        Layout.preferredHeight: item ? item.implicitHeight : 0
        active: state.expanded
        visible: active
        sourceComponent: AggStatsChart {
            key: section.key
            figures: section.figures
        }
    }
}
