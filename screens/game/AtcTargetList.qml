import QtQuick
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The shown participant's 21 targets as a grid (7 columns in landscape, 3 in portrait): current in
// the participant's colour, hit green with a check, tried and never hit red with a cross. It
// scrolls by itself to the current target's row when that target or the participant changes.
GridView {
    id: list
    required property AtcMatchFace match
    readonly property bool landscape: width > height
    readonly property int columns: landscape ? 7 : 3
    readonly property real ratio: landscape ? 3.1 : 1.75
    readonly property real gap: 5
    property int lastTarget: -1
    property string lastUid: ""

    objectName: "atcTargetList"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    cellWidth: Math.floor(width / columns)
    cellHeight: (cellWidth - gap) / ratio + gap
    model: 21
    interactive: true

    function scrollToCurrent() {
        if (width <= 0 || height <= 0) return
        const wanted = match.listOffset(match.scrollCell, columns, ratio, width, height)
        if (Math.abs(contentY - wanted) > 1) {
            scroll.to = wanted
            scroll.restart()
        }
    }
    function maybeScroll() {
        if (match.shownTarget === lastTarget && match.shownUid === lastUid) return
        lastTarget = match.shownTarget
        lastUid = match.shownUid
        Qt.callLater(scrollToCurrent)
    }
    Connections {
        target: list.match
        function onChanged() { list.maybeScroll() }
    }
    Component.onCompleted: maybeScroll()
    onHeightChanged: Qt.callLater(scrollToCurrent)

    NumberAnimation {
        id: scroll
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    delegate: Item {
        id: cell
        required property int index
        width: list.cellWidth
        height: list.cellHeight
        readonly property int mark: list.match.listMarks.length > index ? list.match.listMarks[index] : 0
        readonly property color tint: mark === 1 ? list.match.shownColor
                                     : mark === 2 ? "#4CAF50" : mark === 3 ? "#F44336" : AppTheme.onSurface
        // The current cell's shadow spreads over its neighbours.
        z: mark === 1 ? 1 : 0
        SoftShadow {
            objectName: "currentTargetShadow"
            anchors.fill: box
            visible: cell.mark === 1
            radius: box.radius
            color: Qt.rgba(cell.tint.r, cell.tint.g, cell.tint.b, 0.3)
            offsetY: 2
            blur: 10
            spread: 1
        }
        Rectangle {
            id: box
            objectName: "targetCell"
            width: parent.width - list.gap
            height: parent.height - list.gap
            radius: 10
            color: cell.mark === 0 ? AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.15)
                                   : Qt.rgba(cell.tint.r, cell.tint.g, cell.tint.b, cell.mark === 1 ? 0.25 : 0.15)
            border.width: cell.mark === 1 ? 2 : 1
            border.color: cell.mark === 0 ? AppTheme.withAlpha(AppTheme.outline, 0.15)
                                          : Qt.rgba(cell.tint.r, cell.tint.g, cell.tint.b, cell.mark === 1 ? 1 : 0.5)
            Behavior on color { ColorAnimation { duration: 250 } }
            Row {
                id: content
                anchors.centerIn: parent
                spacing: 4
                scale: Math.min(1, (box.width - 8) / Math.max(1, implicitWidth), (box.height - 4) / Math.max(1, implicitHeight))
                AppIcon {
                    visible: cell.mark === 2 || cell.mark === 3
                    anchors.verticalCenter: parent.verticalCenter
                    name: cell.mark === 2 ? "checkCircle" : "errorCircle"
                    size: 16
                    color: cell.tint
                }
                Text {
                    objectName: "targetLabel"
                    text: cell.index === 20 ? L10n.bull : list.match.ringPrefix + (cell.index + 1)
                    color: cell.mark === 0 ? AppTheme.withAlpha(AppTheme.onSurface, 0.3) : cell.tint
                    font.pixelSize: 19
                    font.weight: Font.Bold
                }
            }
        }
    }
}
