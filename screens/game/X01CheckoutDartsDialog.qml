import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Asks, after a finish, how many darts went at a double and how many the visit took. Both start
// unanswered; the rules of X01CheckoutDartsChoice keep the pair consistent and within three darts.
// Only its answers close it (Escape does nothing): Tab goes through the options, Space or Enter picks
// the focused one, and Enter on Submit (or with no option focused) submits the complete answer. It
// opens with no option focused, so a key typed right after the finishing visit's Enter answers nothing.
ModalDialogFrame {
    id: dialog
    signal answered(int dartsUsed, int dartsOnDouble)

    function open(minimum, maximum) {
        choice.ask(minimum, maximum)
        visible = true
    }

    visible: false
    anchors.fill: parent
    boxPadding: 0
    defaultButton: submit
    initialFocus: noChoice

    X01CheckoutDartsChoice { id: choice }

    component Option: Rectangle {
        id: option
        property int value
        property bool selected
        property bool disabled: false
        signal chosen()
        readonly property color tint: disabled ? "#9E9E9E" : AppTheme.primary
        width: 40
        height: 40
        radius: 20
        color: selected && !disabled ? AppTheme.primary : "transparent"
        border.width: 2
        border.color: tint
        Accessible.role: Accessible.Button
        Accessible.name: String(value)
        activeFocusOnTab: !disabled
        readonly property bool visualFocus: activeFocus
        // What the dialog's Enter (Return or the keypad's) presses when the option has the focus.
        function pressByKey() { if (!option.disabled) option.chosen() }
        Keys.onSpacePressed: pressByKey()
        Text {
            anchors.centerIn: parent
            text: String(option.value)
            font.pixelSize: 20
            color: option.selected && !option.disabled ? AppTheme.onPrimary : option.tint
        }
        MouseArea {
            anchors.fill: parent
            enabled: !option.disabled
            onClicked: option.chosen()
        }
    }
    component Title: Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.titleMedium
    }

    ColumnLayout {
        x: 24
        y: 16
        width: dialog.boxWidth - 48
        spacing: 0
        Title {
            text: L10n.dartsUsedOnDouble
            // Holds the focus while no option has it; first in the chain, so Tab reaches the options.
            Item { id: noChoice; objectName: "noChoice" }
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            spacing: 24
            Repeater {
                model: choice.atDoubleOptions
                Option {
                    required property int modelData
                    objectName: "checkoutOnDouble" + modelData
                    value: modelData
                    selected: choice.dartsAtDouble === modelData
                    onChosen: choice.chooseAtDouble(modelData)
                }
            }
        }
        Title { Layout.topMargin: 15; text: L10n.dartsUsedForCheckout }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            spacing: 24
            Repeater {
                model: choice.usedOptions
                Option {
                    required property int modelData
                    objectName: "checkoutDarts" + modelData
                    value: modelData
                    selected: choice.dartsUsed === modelData
                    disabled: { choice.dartsAtDouble; return choice.usedDisabled(modelData) }
                    onChosen: choice.chooseUsed(modelData)
                }
            }
        }
        Button {
            id: submit
            objectName: "checkoutConfirm"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            Layout.bottomMargin: 20
            enabled: choice.complete
            highlighted: true
            text: L10n.submit
            contentItem: Text {
                text: parent.text
                font: parent.font
                color: "white"
                opacity: parent.enabled ? 1 : 0.6
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                dialog.visible = false
                dialog.answered(choice.dartsUsed, choice.dartsAtDouble)
            }
        }
    }
}
