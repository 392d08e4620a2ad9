import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// What the three setup pages share: the settings card (its controls are the page's children), the
// participants card with the participants sheet, and the start button. The face opens the match
// its own controller has started.
Item {
    id: screen
    required property GameSetupFace setup
    property string settingsTitle
    property string participantsTitle
    default property alias settings: settingsColumn.data

    function start() {
        const refusal = setup.start()
        if (refusal.kind === "needHuman")
            StatusToast.showError(L10n.participantsRequired)
        else if (refusal.kind === "duplicate")
            StatusToast.showError(L10n.playerAlreadyInTeam(refusal.player, refusal.team))
        else if (refusal.kind === "waitingForUser")
            StatusToast.showError(L10n.startWaitsForUser)
        else if (refusal.kind === "noUser")
            StatusToast.showError(L10n.startNeedsUser)
    }
    function openChooser() {
        sheet.participants = setup.makeParticipantsFace()
        sheet.open()
    }

    // Added participants push the card's buttons down, out of view on a short window: once the
    // rows have grown the column, it scrolls to its end to show them again.
    readonly property int participantCount: setup.participantModel.count
    property int lastParticipantCount: 0
    onParticipantCountChanged: {
        if (participantCount > lastParticipantCount)
            scroller.revealEnd = true
        lastParticipantCount = participantCount
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Flickable {
            id: scroller
            objectName: "setupScroller"
            property bool revealEnd: false
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            onContentHeightChanged: {
                if (!revealEnd)
                    return
                revealEnd = false
                contentY = Math.max(0, contentHeight - height)
            }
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
                        id: settingsColumn
                        width: parent.width
                        spacing: 14
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: screen.settingsTitle
                            font.bold: true
                        }
                    }
                }

                SetupParticipantsCard {
                    Layout.fillWidth: true
                    setup: screen.setup
                    title: screen.participantsTitle
                    onAddRequested: screen.openChooser()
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
        property ParticipantsFace participants: null
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 800
        height: parent ? parent.height * 0.78 : 600
        y: parent ? parent.height - height : 0
        padding: 8
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        Overlay.modal: ModalScrim {}
        PopupKeys { popup: sheet }
        onClosed: participants = null
        background: Rectangle {
            radius: 20
            color: AppTheme.sheetBackground
        }
        Loader {
            anchors.fill: parent
            active: sheet.participants !== null
            sourceComponent: ParticipantsPage {
                participants: sheet.participants
                Connections {
                    target: sheet.participants
                    function onCloseRequested() { sheet.close() }
                }
            }
        }
    }
}
