import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The bottom sheet listing every participant of the Around-the-clock match in play order: its
// position, name (plain text), the active and started-first badges, its target and leg hits.
Popup {
    id: sheet
    required property AtcMatchFace match
    objectName: "atcParticipantsSheet"
    parent: Overlay.overlay
    modal: true
    width: parent ? parent.width : 800
    height: parent ? parent.height * 0.42 + 56 : 400
    y: parent ? parent.height - height : 0
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    Overlay.modal: ModalScrim {}
    PopupKeys { popup: sheet }
    background: Rectangle {
        radius: 20
        color: AppTheme.sheetBackground
    }

    component Badge: Rectangle {
        property alias text: badgeText.text
        property color tint
        width: badgeText.implicitWidth + 12
        height: badgeText.implicitHeight + 4
        radius: 8
        color: AppTheme.withAlpha(tint, 35 / 255)
        border.width: 1
        border.color: AppTheme.withAlpha(tint, 130 / 255)
        Text {
            id: badgeText
            anchors.centerIn: parent
            color: parent.tint
            font.pixelSize: 11
            font.bold: true
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 8
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Text {
                Layout.fillWidth: true
                text: L10n.participantsLabel
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleLarge
                font.bold: true
            }
            GameActionButton {
                objectName: "sheetClose"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                flat: true
                icon: "close"
                iconSize: 18
                label: L10n.closeLabel
                onTapped: sheet.close()
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.match.participants
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 64
                Rectangle {
                    visible: entry.index > 0
                    x: 16
                    width: parent.width - 32
                    height: 1
                    color: AppTheme.withAlpha(AppTheme.outline, 50 / 255)
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        radius: 16
                        color: AppTheme.withAlpha(AppTheme.primary, 35 / 255)
                        Text {
                            anchors.centerIn: parent
                            text: entry.index + 1
                            color: AppTheme.onSurface
                            font.bold: true
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: AppTheme.onSurface
                            font.weight: 700
                        }
                        Row {
                            spacing: 6
                            Badge { visible: entry.modelData.current === true; text: L10n.active; tint: AppTheme.primary }
                            Badge { visible: entry.modelData.startedFirst === true; text: L10n.startedFirst; tint: AppTheme.secondary }
                        }
                    }
                    ColumnLayout {
                        spacing: 0
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: entry.modelData.sheetTarget
                            color: AppTheme.onSurface
                            font.bold: true
                        }
                        Text {
                            Layout.alignment: Qt.AlignRight
                            text: "(" + entry.modelData.hits + " hits)"
                            color: AppTheme.onSurfaceVariant
                            font.pixelSize: AppTheme.fontSizes.labelSmall
                        }
                    }
                }
            }
        }
    }
}
