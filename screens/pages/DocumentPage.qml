import QtQuick
import Quorvel.Pages
import QtQuick.Controls
import QtWebEngine

// A configured web document in an embedded view, with a busy indicator while it loads. The view
// stays on the document's origin: other links open in the system's browser, new windows too.
Item {
    id: documentPage
    required property DocumentPageFace face
    property bool loading: true

    WebEngineView {
        id: view
        objectName: "documentView"
        anchors.fill: parent
        backgroundColor: "transparent"
        settings.javascriptEnabled: true
        settings.localContentCanAccessFileUrls: false
        settings.localContentCanAccessRemoteUrls: false
        settings.localStorageEnabled: false
        settings.pluginsEnabled: false
        url: documentPage.face.address

        onNavigationRequested: request => {
            if (documentPage.face.allows(request.url)) return
            request.reject()
            if (request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation)
                documentPage.face.openExternally(request.url)
        }
        onNewWindowRequested: request => documentPage.face.openExternally(request.requestedUrl)
        onLoadingChanged: info => {
            if (info.status === WebEngineView.LoadStartedStatus) {
                documentPage.loading = documentPage.face.indicatorOnEveryLoad
            } else {
                documentPage.loading = false
                if (info.status === WebEngineView.LoadFailedStatus) documentPage.face.logLoadError(info.errorString)
            }
        }
    }

    BusyIndicator {
        objectName: "documentLoading"
        anchors.centerIn: parent
        running: documentPage.loading
        visible: running
    }
}
