import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// Creates or edits one player. Only a progress animation shows while the save runs; a tap outside
// does not close it. Enter saves, Escape cancels (not while saving).
AppDialog {
    id: dialog
    required property PlayerDialogFace face
    objectName: "playerDialog"
    dismissible: !saving
    initialFocus: nameField
    defaultButton: submitButton
    onRejected: face.cancel()
    title: face.isEdit ? L10n.editPlayer : L10n.addNewPlayer
    readonly property bool saving: face.status === 1

    onClosed: destroy()
    Connections {
        target: dialog.face
        function onCloseRequested() { dialog.close() }
    }

    width: (AppTheme.landscape ? 0.5 : 0.8) * (parent ? parent.width : 600)
    contentItem: Item {
        implicitHeight: dialog.saving ? busy.implicitHeight : fields.implicitHeight
        BusyIndicator {
            id: busy
            anchors.centerIn: parent
            visible: dialog.saving
            running: visible
        }
        ColumnLayout {
            id: fields
            width: parent.width
            visible: !dialog.saving
            ClearableTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                placeholderText: L10n.name
                text: dialog.face.name
                onTextEdited: dialog.face.setName(text)
                clearObjectName: "clearNameButton"
                clearLabel: L10n.clearName
                clearShown: dialog.face.nameTouched
                onCleared: dialog.face.clearName()
            }
            Label {
                objectName: "errorText"
                Layout.fillWidth: true
                visible: text !== ""
                text: dialog.face.errorKey === "formSaveFailed" ? L10n.formSaveFailed : dialog.face.errorMessage
                color: AppTheme.error
                wrapMode: Text.Wrap
            }
        }
    }
    footer: DialogButtonBox {
        visible: !dialog.saving
        Button {
            objectName: "cancelButton"
            text: L10n.cancel
            flat: true
            onClicked: dialog.face.cancel()
        }
        Button {
            id: submitButton
            objectName: "submitButton"
            text: dialog.face.isEdit ? L10n.save : L10n.add
            highlighted: true
            enabled: dialog.face.canSubmit
            onClicked: dialog.face.submit()
        }
    }
}
