import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// One participant's card: initials, name (plain text), the "First" badge, the remaining score, and
// as the height allows the sets and legs chips and the match figures. The face tells which card is
// highlighted and how many lines of chips fit; the corner marker shows who throws. A tap views the
// participant.
Item {
    id: card
    property var row: ({})
    property X01MatchFace match
    readonly property bool isCurrent: row.current === true
    readonly property bool highlighted: row.highlighted === true
    readonly property color accent: row.color !== undefined ? row.color : AppTheme.primary
    readonly property real boxRadius: 16
    readonly property int chipLines: match ? match.cardChipLines(content.height, AppTheme.wide) : 0
    signal tapped(string uid)

    component StatChip: Rectangle {
        id: chip
        property string label
        property string text
        property string icon: ""
        objectName: "cardChip"
        Layout.fillWidth: true
        Layout.preferredWidth: chipRow.implicitWidth + 12
        Layout.preferredHeight: AppTheme.responsiveChoice(24, 28)
        radius: 8
        color: AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.45)
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outlineVariant, 0.4)
        RowLayout {
            id: chipRow
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            spacing: 4
            AppIcon {
                visible: chip.icon !== ""
                name: chip.icon
                size: 14
                color: AppTheme.onSurfaceVariant
            }
            Text {
                Layout.fillWidth: true
                text: chip.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.labelMedium
                font.bold: true
            }
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            HoverToolTip {
                hovered: parent.containsMouse
                text: chip.label
            }
        }
    }

    // A soft shadow of the accent colour around a highlighted card: rings fading outwards (this Qt
    // has no blur effect to hand).
    Repeater {
        model: card.highlighted ? 6 : 0
        Rectangle {
            required property int index
            anchors.fill: box
            anchors.margins: -(index + 1)
            anchors.topMargin: -index
            radius: card.boxRadius + index + 1
            color: "transparent"
            border.width: 1
            border.color: AppTheme.withAlpha(card.accent, 0.22 * (1 - index / 6))
        }
    }

    Item {
        id: box
        anchors.fill: parent
        anchors.margins: AppTheme.responsiveChoice(6, 8)

        // The accent gradient of a highlighted card, the page's gradient of any other, from the
        // top-left to the bottom-right corner.
        WindowShape {
            anchors.fill: parent
            sourceComponent: Shape {
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    id: outline
                    readonly property real r: Math.min(card.boxRadius, box.width / 2, box.height / 2)
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0
                        x2: box.width; y2: box.height
                        GradientStop {
                            position: 0
                            color: card.highlighted ? AppTheme.withAlpha(card.accent, (AppTheme.dark ? 95 : 55) / 255)
                                                    : AppTheme.gradientStart
                        }
                        GradientStop {
                            position: 1
                            color: card.highlighted ? AppTheme.withAlpha(card.accent, (AppTheme.dark ? 35 : 18) / 255)
                                                    : AppTheme.gradientEnd
                        }
                    }
                    startX: r; startY: 0
                    PathLine { x: box.width - outline.r; y: 0 }
                    PathArc { x: box.width; y: outline.r; radiusX: outline.r; radiusY: outline.r }
                    PathLine { x: box.width; y: box.height - outline.r }
                    PathArc { x: box.width - outline.r; y: box.height; radiusX: outline.r; radiusY: outline.r }
                    PathLine { x: outline.r; y: box.height }
                    PathArc { x: 0; y: box.height - outline.r; radiusX: outline.r; radiusY: outline.r }
                    PathLine { x: 0; y: outline.r }
                    PathArc { x: outline.r; y: 0; radiusX: outline.r; radiusY: outline.r }
                }
            }
        }
        Rectangle {
            objectName: "cardFrame"
            anchors.fill: parent
            radius: card.boxRadius
            color: "transparent"
            border.width: card.highlighted ? 2 : 1.2
            border.color: card.highlighted ? card.accent : AppTheme.withAlpha(card.accent, 0.3)
        }

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: AppTheme.responsiveChoice(8, 10)
            anchors.rightMargin: AppTheme.responsiveChoice(8, 10)
            anchors.topMargin: AppTheme.responsiveChoice(6, 8)
            anchors.bottomMargin: AppTheme.responsiveChoice(6, 8)
            spacing: AppTheme.responsiveChoice(3, 5)

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.responsiveChoice(6, 8)
                Rectangle {
                    objectName: "avatar"
                    readonly property real size: AppTheme.responsiveChoice(26, 32)
                    Layout.preferredWidth: size
                    Layout.preferredHeight: size
                    radius: size / 2
                    color: AppTheme.withAlpha(card.accent, 0.16)
                    border.width: 1
                    border.color: AppTheme.withAlpha(card.accent, 0.5)
                    Text {
                        objectName: "avatarInitials"
                        anchors.centerIn: parent
                        text: card.row.initials !== undefined ? card.row.initials : ""
                        textFormat: Text.PlainText
                        color: card.accent
                        font.pixelSize: AppTheme.fontSizes.labelLarge
                        font.weight: Font.ExtraBold
                    }
                }
                NameLabel {
                    objectName: "cardName"
                    Layout.fillWidth: true
                    text: card.row.name !== undefined ? card.row.name : ""
                    color: AppTheme.onSurface
                    font.pixelSize: AppTheme.fontSizes.titleMedium
                    font.bold: true
                }
                Rectangle {
                    objectName: "firstBadge"
                    visible: card.row.startedFirst === true
                    Layout.preferredWidth: firstText.implicitWidth + 12
                    Layout.preferredHeight: firstText.implicitHeight + 6
                    radius: 8
                    color: AppTheme.withAlpha(card.accent, 0.16)
                    border.width: 1
                    border.color: AppTheme.withAlpha(card.accent, 0.45)
                    Text {
                        id: firstText
                        anchors.centerIn: parent
                        text: "First"  // fixed English
                        color: AppTheme.onSurface
                        font.pixelSize: AppTheme.fontSizes.labelSmall
                        font.bold: true
                    }
                }
                Item { visible: card.row.startedFirst !== true; Layout.preferredWidth: 12 }
                // Room for the turn marker in the corner.
                Item { visible: card.isCurrent; Layout.preferredWidth: 20 }
            }
            Text {
                objectName: "remaining"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: card.row.remaining !== undefined ? String(card.row.remaining) : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                font.pixelSize: AppTheme.fontSizes.displayLarge * 1.4
                font.weight: Font.Black
                color: AppTheme.onSurface
            }
            RowLayout {
                objectName: "chipLine1"
                visible: card.chipLines >= 1
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: AppTheme.responsiveSizeOf(5)
                StatChip { label: L10n.sets; text: card.row.setsText !== undefined ? card.row.setsText : "" }
                StatChip { label: L10n.legsWon; text: card.row.legsText !== undefined ? card.row.legsText : "" }
            }
            RowLayout {
                objectName: "chipLine2"
                visible: card.chipLines >= 2
                Layout.fillWidth: true
                spacing: AppTheme.responsiveSizeOf(5)
                StatChip {
                    icon: "chart"
                    label: L10n.roundScoreAverage
                    text: card.row.averageText !== undefined ? card.row.averageText : ""
                }
                StatChip {
                    icon: "bullseye"
                    label: L10n.checkoutSuccessRate
                    text: card.row.checkoutText !== undefined ? card.row.checkoutText : ""
                }
                StatChip {
                    icon: "crosshairs"
                    label: L10n.dartsPerLeg
                    text: card.row.dartsPerLegText !== undefined ? card.row.dartsPerLegText : ""
                }
            }
        }
        ParticipantMarkerDot {
            visible: card.isCurrent
            anchors.top: parent.top
            anchors.right: parent.right
            color: card.accent
        }
    }
    MouseArea {
        objectName: "participantCard"
        anchors.fill: parent
        onClicked: card.tapped(card.row.uid)
    }
}
