import QtQuick
import Quorvel.Shell
import Quorvel.L10n

// The page of a document whose address is not configured: its title, centred.
Item {
    id: placeholder
    required property string titleKey

    Text {
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: L10n[placeholder.titleKey]
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.headlineMedium
        font.bold: true
    }
}
