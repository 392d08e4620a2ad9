import QtQuick
import Qt5Compat.GraphicalEffects
import Quorvel.Shell

// A frosted card: what lies behind it (`backdrop`, when given) blurred under a translucent fill with a
// thin border and a soft shadow, then the padded child.
Item {
    id: panel
    // The item the card stands on; its part under the card is blurred.
    property Item backdrop: null
    property real outerMargin: 0
    property real padding: 16
    property real radius: 16
    default property alias content: inner.data

    implicitWidth: inner.childrenRect.width + 2 * (padding + outerMargin)
    implicitHeight: inner.childrenRect.height + 2 * (padding + outerMargin)

    DropShadow {
        anchors.fill: card
        source: card
        verticalOffset: 4
        radius: 10
        samples: 21
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Item {
        id: card
        anchors.fill: parent
        anchors.margins: panel.outerMargin
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: card.width; height: card.height; radius: panel.radius }
        }

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            visible: false
            sourceItem: panel.backdrop
            live: true
            sourceRect: panel.backdrop ? panel.backdrop.mapFromItem(card, 0, 0, card.width, card.height)
                                       : Qt.rect(0, 0, 0, 0)
        }
        FastBlur {
            anchors.fill: parent
            source: behind
            radius: 10
            visible: panel.backdrop !== null
        }
        Rectangle {
            objectName: "frostFill"
            anchors.fill: parent
            radius: panel.radius
            color: AppTheme.dark ? Qt.rgba(0, 0, 0, 0.2) : Qt.rgba(1, 1, 1, 0.2)
            border.width: 1.5
            border.color: AppTheme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.5)
        }
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: panel.outerMargin + panel.padding
    }
}
