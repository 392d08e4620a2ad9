import QtQuick
import QtQuick.Controls

// A modal dialog that behaves like a desktop one: it opens with the focus on `initialFocus` (else
// its first control); Enter presses the focused button, else `defaultButton`; Escape counts as
// Cancel (`rejected()`) while `dismissible`; Tab stays inside. A tap outside never closes it.
Dialog {
    id: dialog
    property alias initialFocus: keys.initialFocus
    property alias defaultButton: keys.defaultButton
    property bool dismissible: true

    modal: true
    closePolicy: dismissible ? Popup.CloseOnEscape : Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    Overlay.modal: ModalScrim {}

    PopupKeys {
        id: keys
        popup: dialog
    }
}
