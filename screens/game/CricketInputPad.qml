import QtQuick
import Quorvel.Game
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The Cricket pad: the target numbers in rows of four, the miss key, the D and T toggles and the
// undo, clear and check keys, laid out by the window's orientation. The ring chosen lasts until a
// dart is entered or it is tapped again; every dart is a single otherwise.
ColumnLayout {
    id: pad
    required property CricketMatchFace match
    property bool landscape: false
    property int multiplier: DartPadMultiplier.single
    property bool multiplierCleared: false
    readonly property bool inputLocked: match.locked
    readonly property color keyTextColor: multiplier !== DartPadMultiplier.single
                                          ? DartPadMultiplier.colorOf(multiplier)
                                          : multiplierCleared ? AppTheme.outline : AppTheme.onSurface
    // The keys of the check and clear steps of the tour.
    readonly property Item checkKey: checkKeyItem
    readonly property Item clearKey: clearKeyItem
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
    }
    component NumberCell: Cell {
        id: cell
        property int number: 0
        readonly property var status: pad.match.targets[String(number)]
        CricketNumberKey {
            anchors.fill: parent
            anchors.margins: 3
            visible: pad.match.hasCurrent && (cell.number === 0 || cell.status !== undefined)
            number: cell.number
            multiplier: pad.multiplier
            highlightColor: pad.keyTextColor
            disabled: pad.inputLocked || (cell.number !== 0 && !(cell.status && cell.status.enabled))
            closed: cell.number !== 0 && cell.status !== undefined && cell.status.closed
            roundFinished: pad.match.roundFinished
            onEntered: function(number) { pad.enter(number) }
        }
    }
    component PadRow: RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 1
        spacing: 0
    }
    component ActionCell: Cell {
        default property alias content: holder.data
        Item { id: holder; anchors.fill: parent; anchors.margins: 3 }
    }

    Component {
        id: undoKey
        IconKey {
            objectName: "undoKey"
            visible: pad.match.hasCurrent
            icon: "undo"
            label: L10n.undoVisit
            iconSize: 26
            iconColor: AppTheme.primary
            disabled: !pad.match.canUndo
            onTapped: pad.match.undo()
        }
    }

    PadRow { Repeater { model: [10, 11, 12, 13]; NumberCell { required property int modelData; number: modelData } } }
    PadRow { Repeater { model: [14, 15, 16, 17]; NumberCell { required property int modelData; number: modelData } } }
    PadRow {
        Repeater { model: [18, 19, 20, 25]; NumberCell { required property int modelData; number: modelData } }
        NumberCell { number: 0; visible: !pad.landscape }
    }
    PadRow {
        NumberCell { number: 0; visible: pad.landscape }
        ActionCell {
            visible: !pad.landscape
            Loader { anchors.fill: parent; active: !pad.landscape; sourceComponent: undoKey }
        }
        ActionCell { visible: !pad.landscape; Item { id: clearSlotPortrait; anchors.fill: parent } }
        ActionCell {
            DartPadMultiplierButton {
                anchors.fill: parent
                multiplier: DartPadMultiplier.double_
                inputLocked: pad.inputLocked
                isSelected: pad.multiplier === DartPadMultiplier.double_
                onTapped: pad.toggleMultiplier(DartPadMultiplier.double_)
            }
        }
        ActionCell {
            DartPadMultiplierButton {
                anchors.fill: parent
                multiplier: DartPadMultiplier.treble
                inputLocked: pad.inputLocked
                isSelected: pad.multiplier === DartPadMultiplier.treble
                onTapped: pad.toggleMultiplier(DartPadMultiplier.treble)
            }
        }
        ActionCell { visible: !pad.landscape; Item { id: checkSlotPortrait; anchors.fill: parent } }
    }
    PadRow {
        visible: pad.landscape
        ActionCell { Loader { anchors.fill: parent; active: pad.landscape; sourceComponent: undoKey } }
        ActionCell { Item { id: clearSlotLandscape; anchors.fill: parent } }
        ActionCell { Item { id: checkSlotLandscape; anchors.fill: parent } }
    }

    // One clear and one check key, moved into the slot of the orientation shown: a tour target is
    // carried by one item only.
    IconKey {
        id: clearKeyItem
        objectName: "clearKey"
        parent: pad.landscape ? clearSlotLandscape : clearSlotPortrait
        anchors.fill: parent
        visible: pad.match.hasCurrent
        icon: "backspace"
        label: L10n.removeScore
        iconSize: 36
        iconColor: "#FFA726"
        disabled: !pad.match.canClear
        onTapped: pad.match.removeDart()
    }
    IconKey {
        id: checkKeyItem
        objectName: "checkKey"
        parent: pad.landscape ? checkSlotLandscape : checkSlotPortrait
        anchors.fill: parent
        icon: "arrowRight"
        label: L10n.enterScore
        iconSize: 40
        iconColor: "#66BB6A"
        disabled: !pad.match.canSubmit
        onTapped: pad.match.submitRound()
    }
}
