import QtQuick
import Quorvel.Statistics
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Ui
import Quorvel.Components

// One level of a match statistics page: the group chips over one panel per participant. On the sets
// and legs levels each panel starts with its set (and leg) chips; a team's panel has a button to its
// players' statistics. The game gives its group chips and the figures under the chips, which read the
// panel's figures from their parent.
ColumnLayout {
    id: view
    required property MatchStatsLevel level
    required property Component groupSelector
    required property Component figures
    signal teamRequested(string uid)
    spacing: 8

    Loader {
        id: selector
        Layout.fillWidth: true
        sourceComponent: view.groupSelector
        Binding { target: selector.item; property: "selected"; value: view.level.group; when: selector.item !== null }
        Connections {
            target: selector.item
            function onChosen(group) { view.level.chooseGroup(group) }
        }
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
            Loader {
                readonly property var figures: panel.figures
                width: parent.width
                sourceComponent: view.figures
            }
        }
    }
}
