import QtQuick
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.L10n

// The floating status toast, drawn from StatusToast: the kind's icon and colour, the message and
// a close button.
Item {
    id: host
    implicitHeight: toast.visible ? toast.height + 10 : 0
    height: implicitHeight

    Rectangle {
        id: toast
        visible: StatusToast.visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        height: row.implicitHeight + 10
        radius: 12
        color: AppTheme.surface
        border.width: 2
        border.color: StatusToast.color
        clip: true

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 5
            anchors.bottomMargin: 5
            spacing: 10
            AppIcon {
                name: StatusToast.icon
                size: 25
                color: StatusToast.color
            }
            Text {
                Layout.fillWidth: true
                text: StatusToast.message
                textFormat: Text.PlainText
                color: StatusToast.color
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.fontSizes.bodyMedium
            }
            PageBarIconButton {
                iconName: "close"
                iconSize: 18
                iconColor: StatusToast.color
                toolTip: L10n.closeLabel
                onClicked: StatusToast.close()
            }
        }
    }
}
