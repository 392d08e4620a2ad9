import QtQuick

// One page of the router's stack: the page file named by its route, inside the page frame with
// the route's frame flags (all off when none are given).
PageScaffold {
    id: routePage
    property string routeName
    property string page
    property var frame: ({})
    property var extra

    objectName: "page:" + routeName
    isSubPage: frame.isSubPage === true
    hideLeading: frame.hideLeading === true
    compactDrawer: frame.compactDrawer === true
    settingsRoute: frame.settingsRoute !== undefined ? frame.settingsRoute : ""
    showPalettePicker: frame.showPalettePicker === true

    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource("../pages/" + routePage.page + ".qml",
                                         { "routeName": routePage.routeName, "extra": routePage.extra })
    }
}
