import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.Statistics

// One expandable chart of the aggregated-statistics page: its title with a chevron over the section's
// chart when open. The open flag is kept in the game's registry, so expand all reaches it.
ColumnLayout {
    id: section
    // One entry of AggStatsPageFace.chartSections: the chart's figures with the section's key and title.
    required property var section
    required property string gameType
    spacing: 0
    objectName: "chartSection:" + section.key

    ChartSectionState {
        id: state
        gameType: section.gameType
        key: section.section.key
    }

    AbstractButton {
        objectName: "sectionHeader:" + section.section.key
        Layout.fillWidth: true
        Layout.preferredHeight: AppTheme.responsiveSize(40)
        onClicked: state.expanded = !state.expanded
        background: Rectangle {
            radius: 8
            color: AppTheme.withAlpha(AppTheme.primary, 0.08)
        }
        contentItem: RowLayout {
            Label {
                Layout.fillWidth: true
                leftPadding: 12
                text: section.section.title
                font.weight: 700
                color: AppTheme.primary
            }
            Label {
                rightPadding: 12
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
            key: section.section.key
            figures: section.section
        }
    }
}
