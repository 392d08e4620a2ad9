import QtQuick
import Quorvel.Statistics
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Shell
import Quorvel.Components

// One level of the X01 match statistics page: the group chips over one panel per participant. On the
// sets and legs levels each panel starts with its set (and leg) chips; a team's panel has a button to
// its players' statistics.
ColumnLayout {
    id: view
    required property X01MatchStatsLevel level
    signal teamRequested(string uid)
    spacing: 8

    X01StatsGroupSelector {
        objectName: "groupSelector"
        Layout.fillWidth: true
        selected: view.level.group
        onChosen: group => view.level.chooseGroup(group)
    }
    MatchStatsPanelLayout {
        objectName: "panelLayout"
        Layout.fillWidth: true
        Layout.fillHeight: true
        count: view.level.panels.length
        delegate: StatsPanel {
            id: panel
            required property int index
            readonly property var figures: view.level.panels[index] || ({})
            objectName: "statsPanel" + index
            title: figures.title || ""
            trailing: figures.team ? teamButton : null

            Component {
                id: teamButton
                PageBarIconButton {
                    objectName: "teamStatsButton"
                    iconName: "chart"
                    toolTip: L10n.teamPlayersStats
                    onClicked: view.teamRequested(panel.figures.uid)
                }
            }
            RowLayout {
                width: parent.width
                visible: view.level.level > 0
                spacing: 8
                SetLegSelector {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: L10n.matchSet
                    keys: panel.figures.setKeys || []
                    current: panel.figures.currentSet || ""
                    namePrefix: "setChip"
                    onChosen: key => view.level.chooseSet(panel.figures.uid, key)
                }
                SetLegSelector {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: view.level.level === 2
                    label: L10n.leg
                    keys: panel.figures.legKeys || []
                    current: panel.figures.currentLeg || ""
                    namePrefix: "legChip"
                    onChosen: key => view.level.chooseLeg(panel.figures.uid, key)
                }
            }
            StatsSectionList {
                width: parent.width
                rows: (panel.figures.rows || []).map(r => ({label: L10n[r.labelKey], value: r.value}))
                minAvgMaxRows: (panel.figures.minAvgMaxRows || []).map(
                                   r => ({label: L10n[r.labelKey], min: r.min, avg: r.avg, max: r.max}))
                countLists: (panel.figures.counts || []).length > 0 ? [panel.figures.counts] : []
            }
        }
    }
}
