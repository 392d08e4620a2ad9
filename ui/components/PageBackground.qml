import QtQuick
import QtQuick.Shapes
import Quorvel.Ui

// The page gradient: from the tinted accent at the top-left corner to the surface at the
// bottom-right corner.
Item {
    id: background

    WindowShape {
        anchors.fill: parent
        sourceComponent: Shape {
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: 0
                    x2: background.width; y2: background.height
                    GradientStop { position: 0; color: AppTheme.gradientStart }
                    GradientStop { position: 1; color: AppTheme.gradientEnd }
                }
                startX: 0; startY: 0
                PathLine { x: background.width; y: 0 }
                PathLine { x: background.width; y: background.height }
                PathLine { x: 0; y: background.height }
                PathLine { x: 0; y: 0 }
            }
        }
    }
}
