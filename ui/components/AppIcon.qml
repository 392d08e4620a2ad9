import QtQuick
import QtQuick.Shapes
import Quorvel.Ui

// One pictogram of the app's icon set, `size` pixels square, in `color`.
Item {
    id: icon
    property string name
    property color color: AppTheme.onSurface
    property real size: 24
    implicitWidth: size
    implicitHeight: size

    Shape {
        id: shape
        anchors.fill: parent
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
