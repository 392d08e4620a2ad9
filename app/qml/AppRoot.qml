import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Shell
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel

// The app's window: the theme from the settings, the router's stack of pages and dialogs, the
// status toast, and the fixed page shown when start-up failed. Only the front entry takes input:
// what an open dialog covers reacts neither to the pointer nor to the keyboard. Escape and
// Alt+Left close the front dialog when it may be closed, else the open drawer, else go back a page.
ApplicationWindow {
    id: window
    width: 1100
    height: 760
    minimumWidth: 480
    minimumHeight: 480
    visible: true
    title: L10n.appTitle
    color: AppTheme.surface

    // Arabic and Urdu read right to left: the whole window mirrors with the language.
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary
    Material.background: AppTheme.surface
    Material.foreground: AppTheme.onSurface

    Binding {
        target: AppTheme
        property: "windowSize"
        value: Qt.size(window.width, window.height)
    }

    Behavior on color {
        ColorAnimation { duration: 200; easing.type: Easing.Linear }
    }

    function goBack() {
        const front = entries.itemAt(entries.count - 1)
        if (front === null || front.item === null) return
        if (front.dialog) {
            if (front.item.dismissible === true) front.item.dismiss()
        } else if (!front.item.closeDrawer()) {
            AppRouter.pop()
        }
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left"]
        enabled: AppShell.started
        onActivated: window.goBack()
    }

    Item {
        id: stack
        anchors.fill: parent
        visible: AppShell.started || AppShell.opening

        Repeater {
            id: entries
            model: AppShell.started || AppShell.opening ? AppRouter.stack : null

            delegate: Loader {
                id: entry
                required property int index
                required property string name
                required property string page
                required property var pageProperties
                required property var inputs
                required property bool dialog
                readonly property bool front: index === AppRouter.depth - 1

                width: stack.width
                height: stack.height
                z: index
                visible: index >= AppRouter.topPageIndex
                enabled: front
                onFrontChanged: if (front) forceActiveFocus()

                Component.onCompleted: {
                    if (dialog) {
                        setSource(page, inputs)
                    } else {
                        setSource("RoutePage.qml", {
                            "routeName": name,
                            "page": page,
                            "frame": pageProperties,
                            "inputs": inputs,
                            "isTop": Qt.binding(function() { return entry.index === AppRouter.topPageIndex })
                        })
                    }
                    if (front) forceActiveFocus()
                }
            }
        }
    }

    // While the store opens, the home page is on screen but nothing on it can be pressed yet.
    MouseArea {
        anchors.fill: parent
        visible: AppShell.opening
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    // Made only when start-up failed, and named by its file: a normal start does not even load its type.
    Loader {
        anchors.fill: parent
        active: !AppShell.started && AppShell.startupError !== ""
        source: "pages/StartupFailurePage.qml"
        onLoaded: item.reason = Qt.binding(function() { return AppShell.startupError })
    }

    FocusRing {
        parent: Overlay.overlay
        target: window.activeFocusItem
    }
    FocusedButtonKeys {
        window: window
    }

    // Made after the first frame, or at once for a toast told before it; named by its file, so that
    // the first frame does not wait for its type either.
    Loader {
        active: AppShell.firstFrameShown || StatusToast.visible
        source: "../Components/StatusToastView.qml"
    }

    // The upgrade check starts with the first frame and never holds up start-up.
    onFrameSwapped: {
        AppShell.noteFrameShown()
        if (AppShell.started && AppShell.upgradeChecker === null) AppShell.checkForUpgrade()
    }
}
