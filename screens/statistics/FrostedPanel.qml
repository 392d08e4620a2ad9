import QtQuick
import Quorvel.Ui

// A frosted card: what lies behind it (`backdrop`, when given; an item the card is not part of) blurred
// under a translucent fill with a thin border and a soft shadow, then the padded child. Qt 6.4 has no
// blur of its own that renders everywhere, so the backdrop is sampled at a tenth of its size and
// stretched back smoothly, which blurs it by about ten pixels; the blur stays inside the rounded corners.
Item {
    id: panel
    property Item backdrop: null
    property real outerMargin: 0
    property real padding: 16
    property real radius: 16
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width + 2 * (padding + outerMargin)
    implicitHeight: inner.childrenRect.height + 2 * (padding + outerMargin)

    Rectangle {
        objectName: "frostShadow"
        x: shape.x
        y: shape.y + 4
        width: shape.width
        height: shape.height
        radius: panel.radius
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Item {
        id: shape
        anchors.fill: parent
        anchors.margins: panel.outerMargin
    }
    ShaderEffectSource {
        objectName: "frostBlur"
        // Inset so that its square corners lie on the rounded ones.
        readonly property real inset: panel.radius * (1 - Math.SQRT1_2)
        x: shape.x + inset
        y: shape.y + inset
        width: Math.max(0, shape.width - 2 * inset)
        height: Math.max(0, shape.height - 2 * inset)
        visible: panel.backdrop !== null
        sourceItem: panel.backdrop
        live: true
        smooth: true
        textureSize: Qt.size(Math.max(1, width / 10), Math.max(1, height / 10))
        // Read again whenever the card moves or resizes.
        sourceRect: {
            panel.x; panel.y; width; height
            return panel.backdrop ? panel.backdrop.mapFromItem(panel, x, y, width, height) : Qt.rect(0, 0, 0, 0)
        }
    }
    Rectangle {
        objectName: "frostFill"
        anchors.fill: shape
        radius: panel.radius
        color: AppTheme.dark ? Qt.rgba(0, 0, 0, 0.2) : Qt.rgba(1, 1, 1, 0.2)
        border.width: 1.5
        border.color: AppTheme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.5)
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: panel.outerMargin + panel.padding
    }
}
