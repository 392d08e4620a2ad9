import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The modal bottom sheet every screen uses: a bold title with a close button above `content`, over
// a scrim. Its height is `heightRatio` of the window (at most `wideMaxHeight` on a wide one) when
// that is set, else the title's and `contentHeightHint`, never above the window. It opens with the
// focus on its first control below the title (else the close button), so that Escape reaches it and
// closes it.
Drawer {
    id: sheet
    property string title
    property real heightRatio: 0
    property real wideMaxHeight: Infinity
    property real contentHeightHint: 0
    default property alias content: body.data
    readonly property real windowHeight: parent ? parent.height : 0

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    // Not interactive, so a drag in its list never pulls it shut; that also switches off the
    // popup's own Escape and close on a press outside, so the sheet does both itself.
    interactive: false
    closePolicy: Popup.CloseOnPressOutside
    Overlay.modal: ModalScrim {}
    width: parent ? parent.width : 0
    height: Math.min(windowHeight, heightRatio > 0
                     ? Math.min(windowHeight * heightRatio, AppTheme.wide ? wideMaxHeight : Infinity)
                     : header.implicitHeight + contentHeightHint + 24)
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
    OutsidePress {
        window: sheet.parent ? sheet.parent.Window.window : null
        area: Qt.rect(sheet.x, sheet.y, sheet.width, sheet.height)
        enabled: sheet.opened
        onPressed: sheet.close()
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
            IconKey {
                objectName: "sheetClose"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                flat: true
                border.width: 0
                iconColor: AppTheme.onSurface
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
