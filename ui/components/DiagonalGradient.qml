import QtQuick
import QtQuick.Shapes

// A box filled with a gradient from its top-left to its bottom-right corner; `topLeftRadius`
// rounds the top-left corner and `bottomLeftRadius` the bottom-left one.
Item {
    id: box
    property color startColor
    property color endColor
    property real topLeftRadius: 0
    property real bottomLeftRadius: 0

    WindowShape {
        anchors.fill: parent
        sourceComponent: Shape {
            layer.enabled: box.topLeftRadius > 0 || box.bottomLeftRadius > 0
            layer.samples: 4

            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: 0
                    x2: box.width; y2: box.height
                    GradientStop { position: 0; color: box.startColor }
                    GradientStop { position: 1; color: box.endColor }
                }
                startX: box.topLeftRadius; startY: 0
                PathLine { x: box.width; y: 0 }
                PathLine { x: box.width; y: box.height }
                PathLine { x: box.bottomLeftRadius; y: box.height }
                PathArc { x: 0; y: box.height - box.bottomLeftRadius; radiusX: box.bottomLeftRadius; radiusY: box.bottomLeftRadius }
                PathLine { x: 0; y: box.topLeftRadius }
                PathArc { x: box.topLeftRadius; y: 0; radiusX: box.topLeftRadius; radiusY: box.topLeftRadius }
            }
        }
    }
}
