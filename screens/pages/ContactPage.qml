import QtQuick
import Quorvel.Pages
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The contact form: topic, e-mail, message and the diagnostics switch; fields are checked on
// submit. Diagnostics are on by default and the match card shows what a bug report carries.
Flickable {
    id: contactPage
    objectName: "contactPage"
    required property ContactPageFace face

    readonly property list<string> topics: [L10n.generalFeedback, L10n.bugReport, L10n.featureRequest, L10n.other]

    Connections {
        target: contactPage.face
        function onToast(status, message) { StatusToast.show(status, message) }
        function onMessageSent() { messageField.clear() }
    }

    contentWidth: width
    contentHeight: form.implicitHeight + AppTheme.responsiveSize(20)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    function submit() {
        face.submit(emailField.text, messageField.text, {
            "subject": "[" + topics[face.topic] + "] " + L10n.appTitle + " " + L10n.contactLabel,
            "sent": L10n.feedbackSent,
            "failed": L10n.directSubmissionFailed,
            "noMailClient": L10n.emailClientOpenFailed(face.supportAddress),
            "notSent": L10n.messageNotSent
        })
    }

    component FieldLabel: Text {
        Layout.topMargin: AppTheme.responsiveSize(4)
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.fontSizes.titleSmall
        font.bold: true
        color: AppTheme.onSurface
    }

    component ErrorText: Text {
        visible: text !== ""
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.fontSizes.bodySmall
        color: AppTheme.error
    }

    ColumnLayout {
        id: form
        x: (contactPage.width - width) / 2
        y: AppTheme.responsiveSize(4)
        width: Math.min(contactPage.width - 48, AppTheme.responsiveSize(640))
        // Tight enough that the whole form, submit button included, fits a 1280x800 window.
        spacing: AppTheme.responsiveSize(6)
        opacity: 0
        transform: Translate { id: slide; y: form.height * 0.08 }

        ParallelAnimation {
            running: true
            NumberAnimation { target: form; property: "opacity"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: slide; property: "y"; to: 0; duration: 600; easing.type: Easing.OutCubic }
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.contactDeveloper
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            font.bold: true
            color: AppTheme.onSurface
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 2 * AppTheme.responsiveSize(16)
            radius: 16
            color: AppTheme.withAlpha(AppTheme.primary, 0.12)
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.margins: AppTheme.responsiveSize(16)
                spacing: AppTheme.responsiveSize(14)
                AppIcon { name: "question"; size: AppTheme.responsiveSize(32); color: AppTheme.primary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: L10n.contactFormHeadline
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: AppTheme.fontSizes.titleMedium
                        font.bold: true
                        color: AppTheme.onSurface
                    }
                    // A build that can send nothing says so in place of the invitation.
                    Text {
                        objectName: "contactIntro"
                        Layout.fillWidth: true
                        text: contactPage.face.sendingConfigured ? L10n.contactFormIntro : L10n.sendingNotConfigured
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: AppTheme.fontSizes.bodyMedium
                        color: AppTheme.withAlpha(AppTheme.onSurface, 0.75)
                    }
                }
            }
        }

        FieldLabel { text: L10n.whatIsThisAbout }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.responsiveSize(10)
            AppIcon { name: "tag"; size: AppTheme.responsiveSize(22); color: AppTheme.primary }
            DropdownField {
                objectName: "topic"
                Layout.fillWidth: true
                fieldHeight: 48
                model: contactPage.topics
                selectedIndex: contactPage.face.topic
                onActivated: index => contactPage.face.topic = index
            }
        }

        FieldLabel { text: L10n.yourEmailAddress }
        TextField {
            id: emailField
            objectName: "email"
            Layout.fillWidth: true
            placeholderText: L10n.emailPlaceholder
            inputMethodHints: Qt.ImhEmailCharactersOnly
            leftPadding: AppTheme.responsiveSize(40)
            AppIcon {
                x: AppTheme.responsiveSize(10)
                anchors.verticalCenter: parent.verticalCenter
                name: "envelope"
                size: AppTheme.responsiveSize(20)
                color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
            }
        }
        ErrorText {
            objectName: "emailError"
            text: contactPage.face.emailError === 1 ? L10n.emailRequired
                : contactPage.face.emailError === 2 ? L10n.emailInvalid : ""
        }

        FieldLabel { text: L10n.message }
        ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: AppTheme.responsiveSize(8 * 22)
            TextArea {
                id: messageField
                objectName: "message"
                placeholderText: L10n.messagePlaceholder
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
            }
        }
        ErrorText {
            objectName: "messageError"
            text: contactPage.face.messageError === 1 ? L10n.messageRequired : ""
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: AppTheme.responsiveSize(4)
            spacing: AppTheme.responsiveSize(10)
            AppIcon { name: "laptop"; size: AppTheme.responsiveSize(22); color: AppTheme.primary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: L10n.includeDiagnostics
                    textFormat: Text.PlainText
                    font.pixelSize: AppTheme.fontSizes.titleSmall
                    font.bold: true
                    color: AppTheme.onSurface
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.diagnosticsDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: AppTheme.fontSizes.bodySmall
                    color: AppTheme.withAlpha(AppTheme.onSurface, 0.7)
                }
            }
            Switch {
                objectName: "includeDiagnostics"
                checked: contactPage.face.includeDiagnostics
                onToggled: contactPage.face.includeDiagnostics = checked
            }
        }

        Rectangle {
            objectName: "matchDiagnosticsCard"
            visible: contactPage.face.matchDiagnosticsShown
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 2 * AppTheme.responsiveSize(12)
            radius: 12
            color: AppTheme.withAlpha(AppTheme.secondary, 0.12)
            border.color: AppTheme.withAlpha(AppTheme.secondary, 0.4)
            ColumnLayout {
                id: card
                anchors.fill: parent
                anchors.margins: AppTheme.responsiveSize(12)
                spacing: AppTheme.responsiveSize(6)
                RowLayout {
                    Layout.fillWidth: true
                    AppIcon { name: "gamepad"; size: AppTheme.responsiveSize(22); color: AppTheme.secondary }
                    Text {
                        Layout.fillWidth: true
                        text: "Match Diagnostics Attached"
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: AppTheme.fontSizes.bodyLarge
                        color: AppTheme.onSurface
                    }
                    Button {
                        objectName: "copyLogs"
                        flat: true
                        text: "Copy Logs"
                        onClicked: contactPage.face.copyDiagnostics()
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: "Active/recent match settings and throw history will be included to help reproduce reported bugs."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: AppTheme.fontSizes.bodySmall
                    color: AppTheme.withAlpha(AppTheme.onSurface, 0.75)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.topMargin: AppTheme.responsiveSize(8)
            implicitHeight: AppTheme.responsiveSize(52)
            BusyIndicator {
                anchors.centerIn: parent
                running: contactPage.face.isSubmitting
                visible: running
            }
            GradientButton {
                objectName: "submit"
                anchors.fill: parent
                visible: !contactPage.face.isSubmitting
                enabled: contactPage.face.sendingConfigured
                onClicked: contactPage.submit()
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: AppTheme.responsiveSize(10)
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "send"
                            size: AppTheme.responsiveSize(20)
                            color: AppTheme.onPrimary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.submitFeedbackButton
                            textFormat: Text.PlainText
                            font.pixelSize: AppTheme.fontSizes.titleMedium
                            font.bold: true
                            color: AppTheme.onPrimary
                        }
                    }
                }
            }
        }
    }
}
