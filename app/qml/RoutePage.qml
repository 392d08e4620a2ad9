import QtQuick
import Quorvel.Components

// One page of the router's stack: the route's page file inside the page frame with the route's
// frame flags (all off when none are given), given the route's inputs (its typed face among them)
// as initial properties.
PageScaffold {
    id: routePage
    property string routeName
    property string page
    property var frame: ({})
    property var inputs: ({})

    objectName: "page:" + routeName
    isSubPage: frame.isSubPage === true
    hideLeading: frame.hideLeading === true
    compactDrawer: frame.compactDrawer === true
    settingsRoute: frame.settingsRoute !== undefined ? frame.settingsRoute : ""
    showPalettePicker: frame.showPalettePicker === true

    Loader {
        anchors.fill: parent
        Component.onCompleted: setSource(routePage.page, routePage.inputs)
    }
}
