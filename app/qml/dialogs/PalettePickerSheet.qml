import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The palette sheet from the bottom: one option per palette; choosing one (even the current one)
// changes the palette and closes the sheet. A tap outside or Escape closes it without a change;
// the keyboard starts on the current palette.
ModalScope {
    id: sheet
    readonly property int current: AppSettings.themePalette
    dismissible: true

    function dismiss() { AppRouter.pop() }

    ModalBarrier {
        objectName: "sheetBarrier"
        onClicked: sheet.dismiss()
    }
    Rectangle {
        id: panel
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 640)
        height: column.implicitHeight + AppTheme.responsiveSize(20) + 24
        radius: 28
        color: AppTheme.sheetBackground
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 24
            anchors.leftMargin: AppTheme.responsiveSize(20)
            anchors.rightMargin: AppTheme.responsiveSize(20)
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: AppTheme.responsiveSize(16)
                horizontalAlignment: Text.AlignHCenter
                text: L10n.theme
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleLarge
                font.bold: true
            }
            Repeater {
                model: [L10n.sapphire, L10n.ruby, L10n.emerald, L10n.amber, L10n.amethyst]
                delegate: PaletteOption {
                    required property int index
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: AppTheme.responsiveSize(8)
                    name: modelData
                    accent: AppTheme.paletteAccent(index)
                    selected: index === sheet.current
                    Component.onCompleted: if (selected) sheet.initialFocus = this
                    onClicked: {
                        AppSettings.setThemePalette(index)
                        AppRouter.pop()
                    }
                }
            }
        }
    }
}
