import QtQuick
import Quorvel.Ui
import Quorvel.Game

// The D or T toggle of a per-dart pad (X01 and Cricket): bold in its multiplier's colour; a
// selected toggle has a 2-pixel border in that colour on a tint of it. Locked, it takes no taps.
Rectangle {
    id: toggle
    property int multiplier: DartPadMultiplier.double_
    property bool inputLocked: false
    property bool isSelected: false
    readonly property color multiplierColor: DartPadMultiplier.colorOf(multiplier)
    signal tapped()

    radius: 8
    color: isSelected ? AppTheme.withAlpha(multiplierColor, 0.18) : "transparent"
    border.width: isSelected ? 2 : 1
    border.color: isSelected ? multiplierColor : AppTheme.withAlpha(AppTheme.outline, inputLocked ? 0.3 : 0.6)
    Accessible.role: Accessible.CheckBox
    Accessible.checked: isSelected
    Accessible.name: label.text

    Text {
        id: label
        anchors.centerIn: parent
        text: DartNotation.prefix(toggle.multiplier)
        color: toggle.inputLocked ? "#9E9E9E" : toggle.multiplierColor
        font.pixelSize: Math.max(12, Math.min(toggle.height * 0.42, 26))
        font.bold: true
    }
    MouseArea {
        objectName: "multiplier" + label.text
        anchors.fill: parent
        enabled: !toggle.inputLocked
        onClicked: toggle.tapped()
    }
}
