import QtQuick

// A control's AppToolTip, made only once it is first asked for (hovered or shown): a tooltip is a
// popup, too costly to make for every row of a list or table. Declared inside the control (its
// parent), with AppToolTip's properties; the tooltip keeps AppToolTip's rules.
Item {
    id: slot
    property string text
    property bool hovered: false
    property bool shown: false
    property int side: AppToolTip.Above
    property int wait: 600
    property AppToolTip tip: null

    onHoveredChanged: make()
    onShownChanged: make()
    onTextChanged: make()
    function make() {
        if (tip === null && text !== "" && (hovered || shown) && parent !== null)
            tip = tipComponent.createObject(parent)
    }

    Component {
        id: tipComponent
        AppToolTip {
            side: slot.side
            wait: slot.wait
            text: slot.text
            hovered: slot.hovered
            shown: slot.shown
        }
    }
}
