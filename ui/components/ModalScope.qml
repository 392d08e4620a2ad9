import QtQuick

// Whatever is modal over the page without being a popup (the dialog frame, the palette sheet):
// while it shows the keyboard stays inside. It opens with the focus on `initialFocus` (else its
// first field, its `defaultButton` or its first control), Tab goes round its controls, Enter presses the focused button or else
// `defaultButton`, and Escape dismisses it (`dismiss()`) when it is `dismissible` and does
// nothing else.
FocusScope {
    id: scope
    property bool dismissible: false
    property Item initialFocus: null
    property Item defaultButton: null
    property Item lastFocused: null
    // What the focus inside stays with while it shows, whatever gave it (DialogKeys.heldByModal).
    readonly property bool holdsKeys: visible

    function dismiss() {}
    function takeFocus() { if (scope.visible) DialogKeys.focusFirst(scope, scope.initialFocus, scope.defaultButton) }

    // Hidden, it lets go of the keyboard: a hidden control would keep it, and the keys with it.
    onVisibleChanged: {
        lastFocused = null
        if (visible) Qt.callLater(takeFocus)
        else if (DialogKeys.inside(scope.Window.activeFocusItem, scope)) scope.focus = false
    }
    Component.onCompleted: if (visible) Qt.callLater(takeFocus)

    // Escape and Enter are the dialog's before any shortcut of the window sees them.
    Keys.onShortcutOverride: function(event) {
        event.accepted = event.key === Qt.Key_Escape || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape) {
            if (scope.dismissible) scope.dismiss()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            DialogKeys.pressFocusedOrDefault(scope.Window.activeFocusItem, scope.defaultButton)
            event.accepted = true
        } else if ((event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                   && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
            // No control inside took it (the focus is on the scope or on an item that is no stop):
            // the window would go on from its own first control, behind the dialog.
            scope.tabFrom(scope.Window.activeFocusItem, event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
            event.accepted = true
        }
    }
    function tabFrom(focused, forward) {
        const next = focused ? focused.nextItemInFocusChain(forward) : null
        if (next && next !== scope && DialogKeys.inside(next, scope))
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        else
            scope.wrapFocus(forward)
    }

    // Tab past the last control (or Backtab before the first) would reach the page behind: the
    // focus goes round to the other end instead. A dialog the router opens above disables this one.
    Connections {
        target: scope.Window.window
        enabled: scope.visible && scope.enabled
        function onActiveFocusItemChanged() {
            const focused = scope.Window.activeFocusItem
            if (!focused) return
            if (DialogKeys.inside(focused, scope)) {
                scope.lastFocused = focused
            } else if (scope.lastFocused && focused.activeFocusOnTab) {
                // Once the window has finished moving the focus; from the dialog itself Tab goes
                // to its first control.
                Qt.callLater(scope.wrapFocus, scope.lastFocused === scope
                                              || scope.lastFocused.nextItemInFocusChain(true) === focused)
            }
        }
    }
    function wrapFocus(forward) {
        const target = forward ? DialogKeys.firstControl(scope) : DialogKeys.lastControl(scope)
        if (target) target.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
}
