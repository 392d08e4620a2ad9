import QtQuick
import Quorvel.Game
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The per-dart pad: check/input type/undo, the numbers 1 to 20 in four rows, then remove, miss,
// bull, the D and T toggles and enter, six rows of equal height. The ring chosen lasts until a dart
// is entered or it is tapped again; it survives new controller states.
ColumnLayout {
    id: pad
    required property X01MatchFace match
    property int multiplier: DartPadMultiplier.single
    property bool multiplierCleared: false
    readonly property bool inputLocked: match.locked
    readonly property color keyTextColor: multiplier !== DartPadMultiplier.single
                                          ? DartPadMultiplier.colorOf(multiplier)
                                          : multiplierCleared ? AppTheme.outline : AppTheme.onSurface
    spacing: 0

    function toggleMultiplier(value) {
        multiplier = multiplier === value ? DartPadMultiplier.single : value
        multiplierCleared = multiplier === DartPadMultiplier.single
    }
    function enter(number) {
        match.enterDart(number, multiplier)
        multiplier = DartPadMultiplier.single
        multiplierCleared = true
    }

    component Cell: Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.maximumWidth: pad.width / 5
    }
    component DartKey: Cell {
        id: cell
        property int number: 0
        readonly property bool keyEnabled: pad.match.dartKeysEnabled
        visible: pad.match.hasCurrent
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3
            radius: 8
            color: area.pressed ? AppTheme.withAlpha(AppTheme.primary, 0.2) : AppTheme.surfaceContainerHigh
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.outline, cell.keyEnabled ? 0.6 : 0.25)
            Text {
                anchors.fill: parent
                anchors.margins: 2
                text: DartNotation.dartLabel(cell.number, pad.multiplier)
                color: cell.keyEnabled ? pad.keyTextColor : "#9E9E9E"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                font.pixelSize: Math.max(12, Math.min(cell.height * 0.4, 26))
                font.bold: true
            }
            MouseArea {
                id: area
                objectName: "dart" + cell.number
                anchors.fill: parent
                enabled: cell.keyEnabled
                onClicked: pad.enter(cell.number)
            }
        }
    }
    component PadAction: IconKey {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
    }
    // The last row's six cells share the width equally.
    component SixthCell: Cell { Layout.maximumWidth: pad.width / 6 }

    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        spacing: 0
        PadAction { objectName: "checkKey"; icon: "doubleCheck"; label: L10n.checkScore; disabled: true }
        PadAction {
            objectName: "inputTypeKey"
            icon: "calculator"
            label: L10n.changeInputType
            onTapped: pad.match.toggleInputType()
        }
        PadAction {
            objectName: "undoKey"
            icon: "undo"
            label: L10n.undoVisit
            disabled: !pad.match.canUndo
            onTapped: pad.match.undo()
        }
    }
    Repeater {
        model: 4
        RowLayout {
            id: numberRow
            required property int index
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 1
            spacing: 0
            Repeater {
                model: 5
                DartKey { required property int index; number: numberRow.index * 5 + index + 1 }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        spacing: 0
        SixthCell {
            IconKey {
                objectName: "removeKey"
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                icon: "backspace"
                label: L10n.removeScore
                disabled: pad.inputLocked
                onTapped: pad.match.removeTypedInput()
                onLongPressed: pad.match.clearTypedInput()
            }
        }
        DartKey { number: 0; Layout.maximumWidth: pad.width / 6 }
        DartKey { number: 25; Layout.maximumWidth: pad.width / 6 }
        SixthCell {
            DartPadMultiplierButton {
                anchors.fill: parent
                anchors.margins: 3
                multiplier: DartPadMultiplier.double_
                inputLocked: pad.inputLocked
                isSelected: pad.multiplier === DartPadMultiplier.double_
                onTapped: pad.toggleMultiplier(DartPadMultiplier.double_)
            }
        }
        SixthCell {
            DartPadMultiplierButton {
                anchors.fill: parent
                anchors.margins: 3
                multiplier: DartPadMultiplier.treble
                inputLocked: pad.inputLocked
                isSelected: pad.multiplier === DartPadMultiplier.treble
                onTapped: pad.toggleMultiplier(DartPadMultiplier.treble)
            }
        }
        SixthCell {
            IconKey {
                objectName: "enterKey"
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                icon: "arrowRight"
                label: L10n.enterScore
                disabled: !pad.match.canSubmit
                onTapped: pad.match.submitTypedVisit()
            }
        }
    }
}
