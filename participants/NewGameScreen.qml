import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The three game types as cards; a tap opens that type's setup page. Landscape windows show square
// cards side by side, portrait ones full-width rows.
Item {
    id: screen
    objectName: "newGameScreen"
    readonly property var games: [
        {type: "x01", icon: "bullseye", title: "X01", description: L10n.x01Description},
        {type: "cricket", icon: "crosshairs", title: L10n.cricketLabel, description: L10n.cricketDescription},
        {type: "aroundTheClock", icon: "clock", title: L10n.aroundTheClockLabel, description: L10n.atcDescription}
    ]

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.chooseGameType
            font.bold: true
            font.pixelSize: AppTheme.fontSizes.titleLarge
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: cards.implicitHeight
            clip: true
            Flow {
                id: cards
                width: parent.width
                spacing: 16
                Repeater {
                    model: screen.games
                    delegate: AbstractButton {
                        id: card
                        required property var modelData
                        readonly property real squareSide: AppTheme.responsiveChoice(200, 230)
                        objectName: "gameCard:" + modelData.type
                        width: AppTheme.landscape ? squareSide : cards.width
                        height: AppTheme.landscape ? squareSide : AppTheme.responsiveSize(84)
                        onClicked: AppRouter.replace("/game/" + modelData.type)
                        background: Rectangle {
                            radius: 16
                            color: card.pressed ? AppTheme.surfaceContainerHighest : AppTheme.surfaceContainerHigh
                            border.color: AppTheme.withAlpha(AppTheme.outline, 0.2)
                        }
                        contentItem: Item {
                            ColumnLayout {
                                visible: AppTheme.landscape
                                anchors.centerIn: parent
                                width: parent.width - 24
                                spacing: 10
                                AppIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    name: card.modelData.icon
                                    size: AppTheme.responsiveSize(48)
                                    color: AppTheme.primary
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: card.modelData.title
                                    font.bold: true
                                    font.pixelSize: AppTheme.fontSizes.titleMedium
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: card.modelData.description
                                    color: AppTheme.onSurfaceVariant
                                }
                            }
                            RowLayout {
                                visible: !AppTheme.landscape
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 12
                                Rectangle {
                                    Layout.preferredWidth: AppTheme.responsiveSize(48)
                                    Layout.preferredHeight: Layout.preferredWidth
                                    radius: width / 2
                                    color: AppTheme.withAlpha(AppTheme.primary, 0.15)
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: card.modelData.icon
                                        size: AppTheme.responsiveSize(26)
                                        color: AppTheme.primary
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label {
                                        text: card.modelData.title
                                        font.bold: true
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: card.modelData.description
                                        elide: Text.ElideRight
                                        color: AppTheme.onSurfaceVariant
                                    }
                                }
                                AppIcon {
                                    name: "chevronRight"
                                    size: 20
                                    color: AppTheme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
