import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The bots tab: the bot level (1 to 20) with what the game's chooser tells of it and, in selection
// mode, the switch that adds a bot of that level.
Flickable {
    id: panel
    required property ParticipantsFace participants
    contentHeight: column.implicitHeight
    clip: true

    ColumnLayout {
        id: column
        width: panel.width
        spacing: 14

        Label {
            text: L10n.bots
            font.bold: true
            font.pixelSize: AppTheme.fontSizes.titleMedium
        }
        Pane {
            Layout.fillWidth: true
            padding: 16
            background: Rectangle {
                radius: 12
                color: AppTheme.withAlpha(AppTheme.primary, 0.08)
                border.color: AppTheme.withAlpha(AppTheme.primary, 0.25)
            }
            ColumnLayout {
                width: parent.width
                spacing: 10
                RowLayout {
                    spacing: 10
                    AppIcon {
                        name: "robot"
                        size: AppTheme.responsiveSize(28)
                        color: AppTheme.primary
                    }
                    Label {
                        objectName: "botName"
                        text: "Bot Level " + panel.participants.botLevel
                        font.bold: true
                    }
                }
                Row {
                    visible: panel.participants.botLevelInfoModel.count > 0
                    spacing: 18
                    Repeater {
                        model: panel.participants.botLevelInfoModel
                        delegate: Row {
                            id: info
                            required property string labelKey
                            required property string label
                            required property string value
                            required property string icon
                            spacing: 6
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: info.icon
                                size: 16
                                color: AppTheme.withAlpha(AppTheme.primary, 180 / 255)
                            }
                            Label {
                                objectName: "botInfoValue"
                                text: info.value
                                font.bold: true
                            }
                            Label {
                                text: info.labelKey !== "" ? L10n[info.labelKey] : info.label
                                color: AppTheme.onSurfaceVariant
                            }
                        }
                    }
                }
                Label {
                    objectName: "botInfoNote"
                    Layout.fillWidth: true
                    visible: panel.participants.botLevelInfoModel.count === 0
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: L10n.botSkillDetailsHint
                    color: AppTheme.onSurfaceVariant
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: L10n.level
            }
            Label {
                text: panel.participants.botLevel
                font.bold: true
                color: AppTheme.primary
            }
        }
        Slider {
            objectName: "botLevelSlider"
            Layout.fillWidth: true
            from: 1
            to: 20
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: panel.participants.botLevel
            onMoved: panel.participants.botLevel = Math.floor(value)
        }
        RowLayout {
            Layout.fillWidth: true
            visible: panel.participants.selectionMode
            Label {
                Layout.fillWidth: true
                text: L10n.configureBot
            }
            Switch {
                objectName: "addBotSwitch"
                checked: panel.participants.addBot
                onToggled: panel.participants.addBot = checked
            }
        }
    }
}
