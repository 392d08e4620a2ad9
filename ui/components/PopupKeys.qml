import QtQuick
import QtQuick.Templates as T

// The keyboard of a Controls popup (dialog, sheet), declared inside it: when the popup opens the
// focus goes to `initialFocus`, else the first control within `firstFrom` (when set), else the
// popup's first control; Enter presses the focused button, else `defaultButton`. Escape is the
// popup's closePolicy; a modal popup keeps Tab inside.
Shortcut {
    id: keys
    property T.Popup popup: null
    property Item initialFocus: null
    property Item defaultButton: null
    property Item firstFrom: null

    sequences: ["Return", "Enter"]
    enabled: popup !== null && popup.opened
    onActivated: DialogKeys.pressFocusedOrDefault(popup.contentItem.Window.activeFocusItem, defaultButton)

    readonly property Connections opening: Connections {
        target: keys.popup
        function onOpened() {
            const first = keys.initialFocus ? keys.initialFocus
                                            : keys.firstFrom ? DialogKeys.firstControl(keys.firstFrom) : null
            DialogKeys.focusFirst(keys.popup.contentItem.parent, first, keys.defaultButton)
        }
    }
}
