import QtQuick
import QtQuick.Layouts
import Quorvel.Ui

// The frame of every page: the palette gradient behind everything, the bar, the content with 5
// pixels on either side, the footer, and the drawer from the right on top-level pages.
Item {
    id: scaffold
    property bool isSubPage: false
    property bool hideLeading: false
    property bool compactDrawer: false
    property string settingsRoute: ""
    property bool showPalettePicker: false
    // Only the page on top of the stack lets the drawer be swiped open.
    property bool isTop: true
    default property alias content: contentArea.data
    readonly property bool hasDrawer: !isSubPage && settingsRoute === ""

    // Closes the drawer when it is open; false when there was nothing to close.
    function closeDrawer() {
        if (drawer.item === null || !drawer.item.opened) return false
        drawer.item.close()
        return true
    }

    PageBackground {
        anchors.fill: parent
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PageBar {
            Layout.fillWidth: true
            isSubPage: scaffold.isSubPage
            hideLeading: scaffold.hideLeading
            settingsRoute: scaffold.settingsRoute
            showPalettePicker: scaffold.showPalettePicker
            onMenuRequested: {
                drawer.active = true
                drawer.item.open()
            }
        }

        Item {
            id: contentArea
            // Tooltips of the content keep below the bar (AppToolTip).
            objectName: "pageContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 5
            Layout.rightMargin: 5
        }

        PageFooter {
            Layout.fillWidth: true
        }
    }

    // The first frame does not show the drawer: it is made after it, and named by its file, so that
    // its type (and the Material drawer's) is not even loaded before that frame.
    Loader {
        id: drawer
        active: AppUi.firstFrameShown
        source: "AppDrawer.qml"
        onLoaded: {
            item.objectName = "appDrawer"
            item.compact = Qt.binding(function() { return scaffold.compactDrawer })
            item.interactive = Qt.binding(function() { return scaffold.hasDrawer && scaffold.isTop })
        }
    }
}
