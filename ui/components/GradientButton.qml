import QtQuick
import QtQuick.Controls
import Quorvel.Ui

// A button filled with a gradient (left to right) that casts a shadow in its first colour; when
// disabled it is a faint flat box with its content at 38 % opacity and ignores taps.
AbstractButton {
    id: button
    property color startColor: AppTheme.primary
    property color endColor: AppTheme.primary
    property real cornerRadius: 100

    implicitHeight: 56
    hoverEnabled: enabled

    background: Item {
        Rectangle {
            visible: button.enabled
            x: 0
            y: 4
            width: parent.width
            height: parent.height
            radius: button.cornerRadius
            color: AppTheme.withAlpha(button.startColor, 0.4)
            opacity: 0.6
        }
        Rectangle {
            anchors.fill: parent
            radius: button.cornerRadius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: button.enabled ? button.startColor
                                          : AppTheme.withAlpha(AppTheme.onSurface, 0.12)
                }
                GradientStop {
                    position: 1
                    color: button.enabled ? button.endColor
                                          : AppTheme.withAlpha(AppTheme.onSurface, 0.12)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.pressed ? Qt.rgba(0, 0, 0, 0.12) : button.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            }
        }
    }
    Binding {
        target: button.contentItem
        property: "opacity"
        value: button.enabled ? 1 : 0.38
        when: button.contentItem !== null
    }
}
