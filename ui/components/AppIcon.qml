import QtQuick
import QtQuick.Shapes
import Quorvel.Ui
import Quorvel.L10n

// One pictogram of the app's icon set, `size` pixels square, in `color`; one that points along the
// line (forward, back, undo) is mirrored in a right-to-left language, so it points the way the page reads.
Item {
    id: icon
    property string name
    property color color: AppTheme.onSurface
    property real size: 24
    implicitWidth: size
    implicitHeight: size
    // By the reading direction, not the layout's: a pad that keeps its keys in place still points its
    // Enter forward.
    readonly property bool mirrored: L10n.rightToLeft && Icons.mirrors(name)
    transform: Scale {
        origin.x: icon.width / 2
        xScale: icon.mirrored ? -1 : 1
    }

    WindowShape {
        anchors.fill: parent
        sourceComponent: Shape {
            id: shape
            layer.enabled: true
            layer.samples: 4
            readonly property bool filled: Icons.filled(icon.name)
            readonly property real unit: icon.size / 24

            ShapePath {
                scale: Qt.size(shape.unit, shape.unit)
                strokeColor: shape.filled ? "transparent" : icon.color
                fillColor: shape.filled ? icon.color : "transparent"
                strokeWidth: shape.filled ? -1 : 2 * shape.unit
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg { path: Icons.path(icon.name) }
            }
        }
    }
}
