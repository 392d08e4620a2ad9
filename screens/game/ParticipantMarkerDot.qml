import QtQuick

// The badge in the top-right corner of the card whose participant throws: the half of a square
// above its diagonal from top-left to bottom-right, in the participant's colour with the outer
// corner rounded, and a white dot near that corner. In a mirrored layout the badge sits in the
// top-left corner, so it is drawn mirrored too.
Canvas {
    id: marker
    readonly property bool mirrored: LayoutMirroring.enabled
    property color color: "#2196F3"
    property real size: 38
    property real cornerRadius: 16
    width: size
    height: size
    antialiasing: true
    transform: Scale {
        origin.x: marker.width / 2
        xScale: marker.mirrored ? -1 : 1
    }
    onColorChanged: requestPaint()
    onSizeChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        const s = marker.size
        const r = Math.min(marker.cornerRadius, s / 2)
        ctx.reset()
        ctx.beginPath()
        ctx.moveTo(0, 0)
        ctx.lineTo(s - r, 0)
        ctx.arcTo(s, 0, s, r, r)
        ctx.lineTo(s, s)
        ctx.closePath()
        ctx.fillStyle = marker.color
        ctx.fill()
        const d = s * 0.2
        ctx.beginPath()
        ctx.arc(s - s * 0.25 - d / 2, s * 0.25 + d / 2, d / 2, 0, 2 * Math.PI)
        ctx.fillStyle = "white"
        ctx.fill()
    }
}
