import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The guided tour of a match screen, one for all three games: `steps` lists {target, title, text}
// with the item each step points at. The screen is dimmed except a rounded hole around the target,
// and a bubble beside it carries the step, its texts, "do not show again" (ticked when the tour
// opens) and Skip, Back, Next or Done. Skip and Done report whether to show the tour again. A
// target not laid out yet gets no hole and is measured again on the next frame; the hole follows a
// target that moves or resizes. While it shows it
// keeps the keyboard: it opens with the focus on Next (or Done), Tab goes round its own controls and
// Escape skips the tour.
ModalScope {
    id: overlay
    property var steps: []
    property int stepIndex: 0
    property bool doNotShowAgain: true
    property rect targetRect: Qt.rect(0, 0, 0, 0)
    property bool hasTarget: false
    readonly property var step: steps.length > 0 ? steps[Math.min(stepIndex, steps.length - 1)] : null
    signal finished(bool showAgain)

    function measure() {
        const target = step ? step.target : null
        if (!target || target.width <= 0 || target.height <= 0 || !target.visible || width <= 0) {
            hasTarget = false
            retry.restart()
            return
        }
        const origin = target.mapToItem(overlay, 0, 0)
        if (origin.x !== targetRect.x || origin.y !== targetRect.y || target.width !== targetRect.width
                || target.height !== targetRect.height)
            targetRect = Qt.rect(origin.x, origin.y, target.width, target.height)
        hasTarget = true
    }
    function finish() { finished(!doNotShowAgain) }

    dismissible: true
    function dismiss() { overlay.finish() }
    initialFocus: nextButton
    defaultButton: nextButton

    onStepChanged: measure()
    onWidthChanged: measure()
    onHeightChanged: measure()
    Component.onCompleted: measure()

    // The page lays itself out after the tour opens (a card takes its width from the row it fills):
    // the hole follows its target in every frame, after the frame's layouts and animations.
    Connections {
        target: overlay.Window.window
        function onAfterAnimating() { if (overlay.hasTarget) overlay.measure() }
    }
    Timer {
        id: retry
        interval: 16
        onTriggered: overlay.measure()
    }

    Canvas {
        id: dim
        anchors.fill: parent
        property rect hole: overlay.hasTarget ? overlay.targetRect : Qt.rect(0, 0, 0, 0)
        onHoleChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.globalCompositeOperation = "source-over"
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.68)
            ctx.fillRect(0, 0, width, height)
            if (hole.width <= 0) return
            ctx.globalCompositeOperation = "destination-out"
            ctx.fillStyle = "black"
            ctx.beginPath()
            ctx.roundedRect(hole.x - 6, hole.y - 6, hole.width + 12, hole.height + 12, 12, 12)
            ctx.fill()
        }
    }
    // Taps on the dimmed screen do not reach the match beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: function(wheel) { wheel.accepted = true }
    }

    SoftShadow {
        objectName: "tutorialBubbleShadow"
        anchors.fill: bubble
        radius: bubble.radius
        color: Qt.rgba(0, 0, 0, 0.54)
        offsetY: 6
        blur: 16
    }
    Rectangle {
        id: bubble
        objectName: "tutorialBubble"
        readonly property real bubbleWidth: Math.max(0, Math.min(overlay.width - 32, 380))
        readonly property real centreX: overlay.targetRect.x + overlay.targetRect.width / 2
        readonly property real centreY: overlay.targetRect.y + overlay.targetRect.height / 2
        readonly property bool below: !overlay.hasTarget || centreY < 0.42 * overlay.height
        // On an overlay too narrow for both margins the bubble is centred instead of clamped.
        readonly property real lowestLeft: 16
        readonly property real highestLeft: overlay.width - bubbleWidth - 16
        width: bubbleWidth
        height: Math.min(content.implicitHeight + 32, overlay.height * 0.62)
        x: !overlay.hasTarget ? Math.min(16, Math.max(0, (overlay.width - bubbleWidth) / 2))
           : highestLeft < lowestLeft ? Math.max(0, (overlay.width - bubbleWidth) / 2)
           : Math.max(lowestLeft, Math.min(centreX - bubbleWidth / 2, highestLeft))
        readonly property real wantedY: below ? (overlay.hasTarget ? overlay.targetRect.y + overlay.targetRect.height : 16) + 14
                                              : overlay.targetRect.y - 14 - height
        y: Math.max(0, Math.min(wantedY, overlay.height - height))
        radius: 12
        color: AppTheme.surface
        border.width: 1.5
        border.color: AppTheme.withAlpha(AppTheme.primary, 0.7)

        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            clip: true
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: content
                width: parent.width
                spacing: 0
                Text {
                    objectName: "tutorialStep"
                    Layout.fillWidth: true
                    text: (overlay.stepIndex + 1) + "/" + overlay.steps.length
                    color: AppTheme.primary
                    font.pixelSize: AppTheme.fontSizes.labelSmall
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    text: overlay.step ? overlay.step.title : ""
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.titleMedium
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: overlay.step ? overlay.step.text : ""
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.bodyMedium
                    wrapMode: Text.Wrap
                }
                CheckBox {
                    objectName: "tutorialDoNotShowAgain"
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    padding: 0
                    checked: overlay.doNotShowAgain
                    text: L10n.doNotShowTutorialAgain
                    font.pixelSize: AppTheme.fontSizes.bodySmall
                    onToggled: overlay.doNotShowAgain = checkState !== Qt.Unchecked
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Button {
                        objectName: "tutorialSkip"
                        flat: true
                        text: L10n.skip
                        onClicked: overlay.finish()
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "tutorialBack"
                        visible: overlay.stepIndex > 0
                        flat: true
                        text: "‹"
                        HoverToolTip {
                            hovered: parent.hovered
                            text: L10n.back
                            wait: 0
                        }
                        Accessible.name: L10n.back
                        onClicked: overlay.stepIndex -= 1
                    }
                    Button {
                        id: nextButton
                        objectName: "tutorialNext"
                        readonly property bool last: overlay.stepIndex + 1 >= overlay.steps.length
                        highlighted: true
                        text: last ? L10n.done : L10n.next
                        onClicked: last ? overlay.finish() : overlay.stepIndex += 1
                    }
                }
            }
        }
    }
}
