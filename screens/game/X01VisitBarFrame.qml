import QtQuick
import Quorvel.Ui

// The visit bar's frame: a thin rounded outline. What it holds stays inside it; the parts that
// reach its corners round them themselves (`radius`).
Item {
    id: frame
    default property alias content: inner.data
    readonly property real radius: 10

    Item {
        id: inner
        anchors.fill: parent
        anchors.bottomMargin: 2
        clip: true
    }
    Rectangle {
        anchors.fill: inner
        radius: frame.radius
        color: "transparent"
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outlineVariant, (AppTheme.dark ? 100 : 70) / 255)
    }
}
