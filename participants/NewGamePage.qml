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
                    model: Navigation.newGameEntries
                    delegate: AbstractButton {
                        id: card
                        required property string route
                        required property string iconName
                        required property string labelKey
                        required property string noteKey
                        required property string game
                        readonly property real squareSide: AppTheme.responsiveChoice(200, 230)
                        objectName: "gameCard:" + game
                        width: AppTheme.landscape ? squareSide : cards.width
                        height: AppTheme.landscape ? squareSide : AppTheme.responsiveSize(84)
                        onClicked: Navigation.go(route)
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
                                    name: card.iconName
                                    size: AppTheme.responsiveSize(48)
                                    color: AppTheme.primary
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: L10n[card.labelKey]
                                    font.bold: true
                                    font.pixelSize: AppTheme.fontSizes.titleMedium
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: L10n[card.noteKey]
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
                                        name: card.iconName
                                        size: AppTheme.responsiveSize(26)
                                        color: AppTheme.primary
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label {
                                        text: L10n[card.labelKey]
                                        font.bold: true
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: L10n[card.noteKey]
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
