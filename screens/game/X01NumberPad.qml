import QtQuick
import Quorvel.Game
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The number pad: five rows of equal height, check/input type/undo over the digits, then
// remove/0/enter. Keys read their state from the match face and only call its invokables.
GridLayout {
    id: pad
    required property X01MatchFace match
    columns: 3
    // The keys' own margins space them.
    rowSpacing: 0
    columnSpacing: 0
    // Keypads read 1 2 3 from the left in every language: the pad keeps its order when the page
    // around it mirrors.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    // The top row: the page's bar stands above and a digit below, so the tooltip keeps to the key.
    component PadAction: IconKey {
        toolTipSide: AppToolTip.Inside
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 1
    }
    component PadDigit: X01NumPadKeyFace {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 1
        disabled: !pad.match.digitsEnabled
        highlighted: pad.match.flashedKey === digit
        onTapped: pad.match.enterTypedDigit(digit)
    }

    PadAction {
        objectName: "checkKey"
        icon: "doubleCheck"
        label: L10n.checkScore
        disabled: !pad.match.canCheck
        highlighted: pad.match.flashedKey === 10
        onTapped: pad.match.checkTypedScore()
    }
    PadAction {
        objectName: "inputTypeKey"
        icon: "bullseye"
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
    Repeater {
        model: [1, 2, 3, 4, 5, 6, 7, 8, 9]
        PadDigit { required property int modelData; digit: modelData }
    }
    PadAction {
        objectName: "removeKey"
        // The bottom row has keys above and beside it and the window's edge below.
        toolTipSide: AppToolTip.Inside
        icon: "backspace"
        label: L10n.removeScore
        disabled: pad.match.locked
        highlighted: pad.match.flashedKey === 12
        onTapped: pad.match.removeTypedInput()
        onLongPressed: pad.match.clearTypedInput()
    }
    PadDigit { digit: 0 }
    PadAction {
        objectName: "enterKey"
        toolTipSide: AppToolTip.Inside
        icon: "arrowRight"
        label: L10n.enterScore
        disabled: !pad.match.canSubmit
        highlighted: pad.match.flashedKey === 11
        onTapped: pad.match.submitTypedVisit()
    }
}
