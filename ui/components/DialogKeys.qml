pragma Singleton
import QtQuick

// What every dialog and sheet does with the keyboard: where the focus starts, and what Enter
// presses. Escape is each dialog's own Cancel.
QtObject {
    function inside(item, root) {
        for (let at = item; at; at = at.parent) {
            if (at === root) return true
        }
        return false
    }
    // Whether `item` stands in a dialog or tour (a ModalScope) that shows.
    function heldByModal(item) {
        for (let at = item; at; at = at.parent) {
            if (at.holdsKeys === true) return true
        }
        return false
    }
    // The first control inside `root` that Tab reaches.
    function firstControl(root) {
        const next = root.nextItemInFocusChain(true)
        return next && next !== root && inside(next, root) ? next : null
    }
    function lastControl(root) {
        let last = null
        let next = firstControl(root)
        for (let n = 0; next && inside(next, root) && next !== last && n < 100; ++n) {
            last = next
            next = next.nextItemInFocusChain(true)
            if (next === firstControl(root)) break
        }
        return last
    }
    // The first text field inside `root` that Tab reaches.
    function firstField(root) {
        const first = firstControl(root)
        for (let at = first, n = 0; at && inside(at, root) && n < 100; ++n) {
            if (at.cursorPosition !== undefined) return at
            at = at.nextItemInFocusChain(true)
            if (at === first) break
        }
        return null
    }
    function usable(item) { return item && item.visible && item.enabled }
    // Puts the focus on `preferred` when it is shown and enabled, else on the first field of
    // `root`, else on `defaultButton`, else on the first control, else on `root` itself. A button
    // that takes it shows its focus, as after Tab: what Enter would press is drawn.
    function focusFirst(root, preferred, defaultButton) {
        const target = usable(preferred) ? preferred
                     : firstField(root) || (usable(defaultButton) ? defaultButton : firstControl(root))
        // From the root first: a control that kept the focus from an earlier opening takes it anew.
        root.forceActiveFocus()
        if (target && target !== root) {
            target.forceActiveFocus(target.cursorPosition !== undefined ? Qt.OtherFocusReason : Qt.TabFocusReason)
            return
        }
        // The root's focus goes on to the control it kept, which would take a stray Enter.
        const kept = root.Window.activeFocusItem
        if (kept && kept !== root && inside(kept, root)) kept.focus = false
    }
    // Enter: presses the focused button, else `defaultButton` when it is shown and enabled.
    // Whether anything was pressed.
    function pressFocusedOrDefault(focused, defaultButton) {
        if (focused && focused.enabled && typeof focused.pressByKey === "function") {
            focused.pressByKey()
            return true
        }
        if (focused && focused.enabled && focused.autoRepeat !== undefined) {
            focused.clicked()
            return true
        }
        if (defaultButton && defaultButton.enabled && defaultButton.visible) {
            if (typeof defaultButton.pressByKey === "function") defaultButton.pressByKey()
            else defaultButton.clicked()
            return true
        }
        return false
    }
}
