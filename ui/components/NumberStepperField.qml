import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// A number field between a minus and a plus button. Typing reports each change; the buttons step
// the number (never below 1), drop the focus and report the new text. The field takes a new value
// from outside only while it has no focus.
Item {
    id: stepper
    property string value: "1"
    signal changed(string text)

    implicitWidth: AppTheme.responsiveChoice(100, 140, 1.45)
    implicitHeight: AppTheme.responsiveSize(36, 1.45)

    onValueChanged: if (!field.activeFocus) field.text = value

    function step(text) {
        field.text = text
        field.cursorPosition = field.text.length
        field.focus = false
        stepper.changed(text)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        StepperButton {
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "minus"
            toolTip: L10n.decrease
            leftSide: true
            onClicked: stepper.step(AppUi.stepperDecrement(field.text))
        }
        TextField {
            id: field
            Layout.preferredWidth: AppTheme.responsiveChoice(40, 52, 1.45)
            Layout.fillHeight: true
            text: stepper.value
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            maximumLength: 4
            // Material's own top and bottom padding leave no room for the digit in a short field.
            padding: AppTheme.responsiveSize(5)
            topPadding: 0
            bottomPadding: 0
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            font.pixelSize: AppTheme.wide ? AppTheme.fontSizes.titleLarge : AppTheme.fontSizes.titleMedium
            color: AppTheme.onSurface
            background: Rectangle {
                color: "transparent"
                border.width: 1
                border.color: AppTheme.primary
            }
            onTextEdited: stepper.changed(text)
        }
        StepperButton {
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "plus"
            toolTip: L10n.increase
            leftSide: false
            onClicked: stepper.step(AppUi.stepperIncrement(field.text))
        }
    }
}
