import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// A match screen's modal bottom sheet: a bold title with a close button above `content`. Its height
// is `sheetHeight` when that is set, else the title's and `contentHeightHint`, never above the window.
// It opens with the focus on its first control below the title (else the close button), so that
// Escape reaches it and closes it.
Drawer {
    id: sheet
    property string title
    property real sheetHeight: -1
    property real contentHeightHint: 0
    default property alias content: body.data

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    // Not interactive, so a drag in its list never pulls it shut; that also switches off the
    // popup's own Escape, so the sheet takes Escape itself.
    interactive: false
    closePolicy: Popup.CloseOnPressOutside
    Overlay.modal: ModalScrim {}
    width: parent ? parent.width : 0
    height: Math.min(parent ? parent.height : 0,
                     sheetHeight >= 0 ? sheetHeight : header.implicitHeight + contentHeightHint + 24)
    background: Rectangle {
        color: AppTheme.sheetBackground
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    PopupKeys {
        popup: sheet
        firstFrom: body
    }
    Shortcut {
        sequence: "Escape"
        enabled: sheet.opened
        onActivated: sheet.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.responsiveSizeOf(16)
            Layout.topMargin: AppTheme.responsiveSizeOf(12)
            Layout.rightMargin: AppTheme.responsiveSizeOf(8)
            Layout.bottomMargin: AppTheme.responsiveSizeOf(4)
            Text {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                text: sheet.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.titleMedium
                font.bold: true
            }
            GameActionButton {
                objectName: "sheetClose"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                flat: true
                icon: "close"
                iconSize: AppTheme.responsiveSizeOf(18)
                label: L10n.closeLabel
                tabStop: true
                onTapped: sheet.close()
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
