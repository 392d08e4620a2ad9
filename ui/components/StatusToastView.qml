import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The floating status toast, drawn from StatusToast: the kind's icon and colour, the message and
// a close button. A popup of its own above every other, so a sheet or dialog that is open never
// hides what it was told; it takes neither focus nor the presses outside it.
Popup {
    id: toast
    parent: Overlay.overlay
    visible: StatusToast.visible
    onClosed: if (StatusToast.visible) StatusToast.close()
    z: 1000
    x: 5
    y: parent ? parent.height - height - 5 : 0
    width: parent ? parent.width - 10 : 0
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    topPadding: 5
    bottomPadding: 5
    leftPadding: 10
    rightPadding: 10
    enter: null
    exit: null

    background: Rectangle {
        radius: 12
        color: AppTheme.surface
        border.width: 2
        border.color: StatusToast.color
    }

    contentItem: RowLayout {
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
            objectName: "statusToastClose"
            iconName: "close"
            iconSize: 18
            iconColor: StatusToast.color
            toolTip: L10n.closeLabel
            onClicked: StatusToast.close()
        }
    }
}
