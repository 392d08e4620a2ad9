import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Components
import Quorvel.Ui

// One participant's figures: a one-line title (whole title as tooltip) with an optional trailing view,
// then the content. With `bounded` the panel has a set height and its content scrolls inside it (the
// side-by-side layout links these scrolls through `scroller`); otherwise the content sits under the
// header at its full height.
Rectangle {
    id: panel
    property string title
    property Component trailing: null
    property bool bounded: false
    readonly property Flickable scroller: scroll
    default property alias content: body.data

    radius: 12
    color: AppTheme.surfaceContainerLow
    border.width: 1
    border.color: AppTheme.outlineVariant
    implicitHeight: header.implicitHeight + body.implicitHeight + 36

    RowLayout {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8
        Text {
            objectName: "panelTitle"
            Layout.fillWidth: true
            // A Latin name takes a mirrored page's side too.
            horizontalAlignment: Text.AlignLeft
            text: panel.title
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.titleMedium
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
            HoverHandler { id: titleHover }
            HoverToolTip {
                hovered: titleHover.hovered
                text: panel.title
            }
        }
        Loader {
            active: panel.trailing !== null
            sourceComponent: panel.trailing
        }
    }
    Flickable {
        id: scroll
        objectName: "panelScroll"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        height: panel.bounded ? Math.max(0, panel.height - header.height - 36) : body.implicitHeight
        contentHeight: body.implicitHeight
        interactive: panel.bounded
        clip: panel.bounded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: panel.bounded ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        Column {
            id: body
            width: scroll.width
            spacing: 8
        }
    }
}
