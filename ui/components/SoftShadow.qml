import QtQuick

// A soft shadow around the item it fills (set it to fill the shadowed shape, below it): rings that
// fade outwards from half the colour's alpha over `blur` pixels, moved `offsetY` down and grown by `spread`. This Qt has no blur
// effect to hand, so the rings stand in for one, as on the participant cards; they lie outside the
// shape, so a translucent shape does not show them through.
Item {
    id: shadow
    property color color: "black"
    property real radius: 0
    property real blur: 8
    property real offsetY: 0
    property real spread: 0
    readonly property int rings: Math.max(1, Math.ceil(blur / 2))
    readonly property real ringWidth: blur / rings

    Repeater {
        model: shadow.blur > 0 ? shadow.rings : 0
        Rectangle {
            required property int index
            readonly property real grow: shadow.spread + (index + 1) * shadow.ringWidth
            x: -grow
            y: Math.min(0, shadow.offsetY - grow)
            width: shadow.width + 2 * grow
            height: shadow.height + shadow.offsetY + grow - y
            radius: shadow.radius + grow
            color: "transparent"
            border.width: shadow.ringWidth
            border.color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                                  shadow.color.a * 0.5 * (1 - index / shadow.rings))
        }
    }
}
