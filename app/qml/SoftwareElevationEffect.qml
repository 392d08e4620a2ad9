import QtQuick

// The Material style's elevation effect as the software renderer can draw it: the elevated item as it
// is, over a soft shadow below it as deep as its elevation. Same properties as the style's own.
Item {
    id: effect
    property var source
    property int elevation: 0
    property bool fullWidth: false
    property bool fullHeight: false
    readonly property Item sourceItem: source ? source.sourceItem : null
    readonly property real sourceRadius: sourceItem && sourceItem.radius !== undefined ? sourceItem.radius : 0

    Repeater {
        model: Math.min(3, effect.elevation)
        Rectangle {
            required property int index
            x: 0
            y: index + 1
            width: effect.width
            height: effect.height
            radius: effect.sourceRadius
            color: Qt.rgba(0, 0, 0, 0.08)
        }
    }
    ShaderEffectSource {
        anchors.fill: parent
        sourceItem: effect.sourceItem
    }
}
