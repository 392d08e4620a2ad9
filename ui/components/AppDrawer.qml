import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The navigation drawer from the menu's side: the app's title, the entries the route table gives it
// (fewer when compact) and the version line. An entry closes the drawer first, then goes to its
// route in place of the current location. From the keyboard: Tab, Down and Up walk the entries,
// Enter opens the focused one, Escape closes the drawer.
Drawer {
    id: drawer
    property bool compact: false

    // From the side the menu button stands on: the right, or the left when the window mirrors.
    edge: L10n.rightToLeft ? Qt.LeftEdge : Qt.RightEdge
    focus: true
    width: AppTheme.windowSize.width * (AppTheme.landscape ? 0.4 : 0.65)
    height: AppTheme.windowSize.height
    padding: 0
    dim: true
    Overlay.modal: ModalScrim {}

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 30
            color: AppTheme.drawerBackground
        }
        Rectangle {
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            width: 30
            color: AppTheme.drawerBackground
        }
    }

    function go(route) {
        close()
        Navigation.go(route)
    }
    // Down and Up: the next entry after `index` in `step`'s direction, past the dividers, takes
    // the focus drawn, as Tab gives it.
    function focusNext(index, step) {
        for (let at = index + step; at >= 0 && at < entryList.count; at += step) {
            const entry = entryList.itemAtIndex(at)
            if (entry !== null && entry.enabled) {
                entryList.positionViewAtIndex(at, ListView.Contain)
                entry.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    // Opened, from the menu button's Enter or a click, the first entry has the focus, drawn, so
    // that the keyboard walks the entries from there.
    PopupKeys {
        popup: drawer
    }

    contentItem: ColumnLayout {
        spacing: 0

        DiagonalGradient {
            Layout.fillWidth: true
            Layout.preferredHeight: AppTheme.landscape ? 80 : 150
            startColor: AppTheme.primary
            endColor: AppTheme.withAlpha(AppTheme.primary, 0.7)
            topLeftRadius: 30

            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 20
                text: L10n.appTitle
                color: AppTheme.onPrimary
                font.pixelSize: AppTheme.fontSizes.headlineSmall
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                elide: Text.ElideRight
            }
        }

        Item {
            Layout.preferredHeight: 10
        }

        ListView {
            id: entryList
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 10
            rightMargin: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: entries
            readonly property RouteMenuModel entries: drawer.compact ? Navigation.compactDrawerEntries
                                                                     : Navigation.drawerEntries
            delegate: DrawerEntry {
                required property int index
                required property string route
                required property string labelKey
                required iconName
                objectName: "drawerEntry:" + route
                width: ListView.view.width - 20
                divider: route === ""
                label: labelKey !== "" ? L10n[labelKey] : ""
                onClicked: drawer.go(route)
                Keys.onDownPressed: drawer.focusNext(index, 1)
                Keys.onUpPressed: drawer.focusNext(index, -1)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: versionRow.implicitHeight + 30
            color: "transparent"

            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: AppTheme.withAlpha(AppTheme.outline, 0.1)
            }
            RowLayout {
                id: versionRow
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 15
                anchors.bottomMargin: 15
                Text {
                    text: L10n.version + ": "
                    color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
                    font.pixelSize: AppTheme.fontSizes.labelMedium
                    font.weight: Font.Medium
                }
                Item { Layout.fillWidth: true }
                Text {
                    text: AppSettings.versionText
                    textFormat: Text.PlainText
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.labelMedium
                    font.bold: true
                }
            }
        }
    }
}
