import QtQuick
import Quorvel.Shell
import "../components"
import Quorvel.L10n

// The page of a route whose screen is not part of the app yet: its title, centred.
Item {
    property string routeName
    property var extra

    Text {
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: L10n[AppShell.routeTitleKey(parent.routeName)]
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.headlineMedium
        font.bold: true
    }
}
