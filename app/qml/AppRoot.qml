import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quorvel.Shell
import Quorvel.L10n
import "components"
import "pages"

// The app's window: the theme from the settings, the router's stack of pages and dialogs, the
// status toast, and the fixed page shown when start-up failed.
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
    LayoutMirroring.enabled: Qt.locale(L10n.localeName).textDirection === Qt.RightToLeft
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

    Item {
        id: stack
        anchors.fill: parent
        visible: AppShell.started

        Repeater {
            model: AppShell.started ? AppRouter.stack : null

            delegate: Loader {
                id: entry
                required property int index
                required property int entryId
                required property string name
                required property string page
                required property var pageProperties
                required property var extra
                required property bool dialog

                width: stack.width
                height: stack.height
                z: index
                visible: index >= AppRouter.topPageIndex

                Component.onCompleted: {
                    if (dialog) {
                        setSource("dialogs/" + page + ".qml", { "extra": extra })
                    } else {
                        setSource("components/RoutePage.qml", {
                            "routeName": name,
                            "page": page,
                            "frame": pageProperties,
                            "extra": extra,
                            "isTop": Qt.binding(function() { return entry.index === AppRouter.topPageIndex })
                        })
                    }
                }
            }
        }
    }

    StartupFailurePage {
        anchors.fill: parent
        visible: !AppShell.started && AppShell.startupError !== ""
        reason: AppShell.startupError
    }

    StatusToastView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 1000
    }

    // The upgrade check starts with the first frame and never holds up start-up.
    onFrameSwapped: {
        if (AppShell.started && AppShell.upgradeChecker === null) AppShell.checkForUpgrade()
    }
}
