import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The home page: the app's picture and the five shortcut cards, side by side in landscape,
// stacked otherwise.
Item {
    id: home

    GridLayout {
        anchors.fill: parent
        anchors.margins: 20
        flow: AppTheme.landscape ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rowSpacing: 0
        columnSpacing: 0

        Image {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: AppTheme.landscape ? 3 : 1
            Layout.preferredHeight: AppTheme.landscape ? 1 : 3
            source: "../../assets/images/app.png"
            // Decoded off the UI thread: the first frame does not wait for the picture.
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        Flickable {
            id: shortcuts
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: AppTheme.landscape ? 2 : 1
            Layout.preferredHeight: AppTheme.landscape ? 1 : 2
            contentWidth: width
            contentHeight: Math.max(height, cards.implicitHeight)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            // Cards flow in rows that wrap when the width is used up; every row is centred.
            Column {
                id: cards
                readonly property real gap: AppTheme.responsiveChoice(25, 36, 1.18)
                readonly property real cardWidth: AppTheme.responsiveChoice(70, 104, 1.18)
                readonly property int perRow: Math.max(1, Math.floor((shortcuts.width + gap) / (cardWidth + gap)))
                readonly property RouteMenuModel entries: Navigation.homeEntries
                width: shortcuts.width
                y: Math.max(0, (shortcuts.height - implicitHeight) / 2)
                spacing: gap

                Repeater {
                    model: Math.ceil(cards.entries.count / cards.perRow)
                    delegate: Row {
                        id: cardRow
                        required property int index
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: cards.gap
                        Repeater {
                            model: Math.min(cards.perRow, cards.entries.count - cardRow.index * cards.perRow)
                            delegate: HomeCard {
                                required property int index
                                readonly property var entry: cards.entries.get(cardRow.index * cards.perRow + index)
                                iconName: entry.iconName
                                label: L10n[entry.labelKey]
                                onClicked: Navigation.open(entry.route)
                            }
                        }
                    }
                }
            }
        }
    }
}
