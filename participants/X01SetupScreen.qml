import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The X01 setup page: the match settings and the participants in play order (add through the
// participants sheet, drag, shuffle, remove), and the start button. When its own controller has
// started the match it goes to the match page with that controller.
Item {
    id: screen
    required property X01SetupFace setup
    objectName: "x01SetupScreen"

    function start() {
        const refusal = setup.start()
        if (refusal.kind === "needHuman")
            StatusToast.showError(L10n.participantsRequired)
        else if (refusal.kind === "duplicate")
            StatusToast.showError(L10n.playerAlreadyInTeam(refusal.player, refusal.team))
    }
    function openChooser() {
        sheet.participants = setup.makeParticipantsFace()
        sheet.open()
    }

    Connections {
        target: screen.setup
        function onMatchStarted() { AppRouter.replace("/game/x01/match", screen.setup.matchExtra()) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16

                Pane {
                    Layout.fillWidth: true
                    padding: 16
                    background: Rectangle {
                        radius: 16
                        color: AppTheme.surfaceContainerLow
                    }
                    ColumnLayout {
                        width: parent.width
                        spacing: 14
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.x01SettingsTitle
                            font.bold: true
                        }
                        RowLayout {
                            spacing: 12
                            SettingControl {
                                label: "Sets"
                                NumberStepperField {
                                    objectName: "setsField"
                                    Layout.fillWidth: true
                                    value: String(screen.setup.sets)
                                    onChanged: text => screen.setup.setSets(text)
                                }
                            }
                            SettingControl {
                                label: "Legs"
                                NumberStepperField {
                                    objectName: "legsField"
                                    Layout.fillWidth: true
                                    value: String(screen.setup.legs)
                                    onChanged: text => screen.setup.setLegs(text)
                                }
                            }
                            SettingControl {
                                label: L10n.points
                                DropdownField {
                                    objectName: "pointsField"
                                    Layout.fillWidth: true
                                    model: screen.setup.startScores
                                    currentIndex: screen.setup.startScores.indexOf(screen.setup.points)
                                    onActivated: index => screen.setup.setPoints(screen.setup.startScores[index])
                                }
                            }
                        }
                        RowLayout {
                            spacing: 12
                            SettingControl {
                                label: L10n.winTypeSetting
                                DropdownField {
                                    objectName: "winTypeField"
                                    Layout.fillWidth: true
                                    popupMaxHeight: 150
                                    model: [L10n.bestOf, L10n.firstTo]
                                    currentIndex: screen.setup.winType
                                    onActivated: index => screen.setup.setWinType(index)
                                }
                            }
                            SettingControl {
                                label: L10n.scoreInputTypeLabel
                                DropdownField {
                                    objectName: "inputTypeField"
                                    Layout.fillWidth: true
                                    popupMaxHeight: 150
                                    model: [L10n.numbers, L10n.darts]
                                    currentIndex: screen.setup.scoreInputType
                                    onActivated: index => screen.setup.setScoreInputType(index)
                                }
                            }
                        }
                        RowLayout {
                            spacing: 12
                            SettingControl {
                                label: L10n.doubleIn
                                Switch {
                                    objectName: "doubleInSwitch"
                                    checked: screen.setup.doubleIn
                                    onToggled: screen.setup.setDoubleIn(checked)
                                }
                            }
                            SettingControl {
                                label: L10n.doubleOut
                                Switch {
                                    objectName: "doubleOutSwitch"
                                    checked: screen.setup.doubleOut
                                    onToggled: screen.setup.setDoubleOut(checked)
                                }
                            }
                            SettingControl {
                                label: L10n.twoLegsDiff
                                Switch {
                                    objectName: "twoLegsSwitch"
                                    checked: screen.setup.twoLegsDifference
                                    onToggled: screen.setup.setTwoLegsDifference(checked)
                                }
                            }
                        }
                    }
                }

                Pane {
                    Layout.fillWidth: true
                    padding: 16
                    background: Rectangle {
                        radius: 16
                        color: AppTheme.surfaceContainerLow
                    }
                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.x01ParticipantsTitle
                            font.bold: true
                        }
                        Repeater {
                            model: screen.setup.participants
                            delegate: ReorderableParticipantRow {
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                name: modelData.name
                                color: modelData.color
                                isTeam: modelData.isTeam
                                onRemoveRequested: screen.setup.removeParticipant(index)
                                onMoved: (from, to) => screen.setup.moveParticipant(from, to)
                            }
                        }
                        RowLayout {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 16
                            RoundButton {
                                objectName: "shuffleButton"
                                enabled: screen.setup.participants.length >= 2
                                ToolTip.visible: hovered
                                ToolTip.text: L10n.shuffleParticipants
                                onClicked: screen.setup.shuffleParticipants()
                                contentItem: Item {
                                    implicitWidth: 24
                                    implicitHeight: 24
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "shuffle"
                                        size: 20
                                        color: AppTheme.primary
                                    }
                                }
                            }
                            RoundButton {
                                objectName: "addParticipantsButton"
                                highlighted: true
                                ToolTip.visible: hovered
                                ToolTip.text: L10n.addNewParticipant
                                onClicked: screen.openChooser()
                                contentItem: Item {
                                    implicitWidth: 24
                                    implicitHeight: 24
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "plus"
                                        size: 20
                                        color: AppTheme.onPrimary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        GradientButton {
            objectName: "startButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(parent.width - 32, AppTheme.responsiveSize(720))
            Layout.preferredHeight: AppTheme.responsiveSize(56)
            Layout.margins: 12
            onClicked: screen.start()
            contentItem: Label {
                text: L10n.startGame.toUpperCase()
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.bold: true
                color: AppTheme.onPrimary
            }
        }
    }

    Popup {
        id: sheet
        objectName: "participantChooserSheet"
        property var participants: null
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 800
        height: parent ? parent.height * 0.78 : 600
        y: parent ? parent.height - height : 0
        padding: 8
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: participants = null
        background: Rectangle {
            radius: 20
            color: AppTheme.sheetBackground
        }
        Loader {
            anchors.fill: parent
            active: sheet.participants !== null
            sourceComponent: ParticipantsScreen {
                participants: sheet.participants
                Connections {
                    target: sheet.participants
                    function onCloseRequested() { sheet.close() }
                }
            }
        }
    }
}
