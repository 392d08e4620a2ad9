import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The page of a document whose address is not configured: its title, centred, and under it the
// line `noteKey` names (why the page is empty), when given.
Item {
    id: placeholder
    required property string titleKey
    property string noteKey: ""

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 12
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n[placeholder.titleKey]
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineMedium
            font.bold: true
        }
        Text {
            objectName: "placeholderNote"
            visible: placeholder.noteKey !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: placeholder.noteKey !== "" ? L10n[placeholder.noteKey] : ""
            textFormat: Text.PlainText
            color: AppTheme.withAlpha(AppTheme.onSurface, 0.7)
            font.pixelSize: AppTheme.fontSizes.bodyLarge
        }
    }
}
