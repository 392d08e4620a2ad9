import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Components
import Quorvel.Ui
import Quorvel.L10n

// One card of the Cricket participant panel: initials, name (plain text), the "First" badge, the
// points of the leg, and the legs won in this set and the points as badges. Highlighted when viewed,
// or when nobody is viewed and it is the participant to throw; the corner marker shows who throws.
// A tap anywhere toggles viewing the participant.
Item {
    id: card
    property var row: ({})
    readonly property bool isCurrent: row.current === true
    readonly property bool highlighted: row.viewed !== undefined && row.viewed !== null ? row.viewed : isCurrent
    readonly property color participantColor: row.color !== undefined ? row.color : AppTheme.primary
    signal tapped(string uid)

    component StatBadge: Rectangle {
        property string value
        property string tip
        Layout.fillWidth: true
        Layout.fillHeight: true
        radius: 8
        color: AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.4)
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outlineVariant, 0.25)
        Text {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.responsiveChoice(8, 9)
            anchors.rightMargin: AppTheme.responsiveChoice(8, 9)
            text: parent.value
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: AppTheme.onSurface
            font.bold: true
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            HoverToolTip {
                hovered: parent.containsMouse
                text: parent.parent.tip
            }
        }
    }

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.leftMargin: AppTheme.responsiveChoice(10, 12)
        anchors.rightMargin: AppTheme.responsiveChoice(10, 12)
        anchors.topMargin: AppTheme.responsiveChoice(6, 12)
        anchors.bottomMargin: AppTheme.responsiveChoice(6, 12)
        radius: 16
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: card.highlighted ? AppTheme.withAlpha(card.participantColor, (AppTheme.dark ? 95 : 55) / 255)
                                        : AppTheme.surfaceContainerLow
            }
            GradientStop {
                position: 1
                color: card.highlighted ? AppTheme.withAlpha(card.participantColor, (AppTheme.dark ? 35 : 18) / 255)
                                        : AppTheme.surfaceContainer
            }
        }
        border.width: card.highlighted ? 2 : 1.2
        border.color: card.highlighted ? card.participantColor : AppTheme.withAlpha(card.participantColor, 0.3)

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.responsiveSize(5)
            anchors.rightMargin: AppTheme.responsiveSize(5)
            anchors.topMargin: AppTheme.responsiveSize(4)
            anchors.bottomMargin: AppTheme.responsiveSize(4)
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(27, 34)
                spacing: AppTheme.responsiveChoice(6, 8)
                Rectangle {
                    objectName: "avatar"
                    readonly property real size: 2 * AppTheme.responsiveChoice(13.5, 16)
                    Layout.preferredWidth: size
                    Layout.preferredHeight: size
                    radius: size / 2
                    color: AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.8)
                    Text {
                        anchors.centerIn: parent
                        text: card.row.initials !== undefined ? card.row.initials : ""
                        textFormat: Text.PlainText
                        color: card.participantColor
                        font.weight: Font.ExtraBold
                    }
                }
                NameLabel {
                    objectName: "cardName"
                    Layout.fillWidth: true
                    text: card.row.name !== undefined ? card.row.name : ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    color: AppTheme.onSurface
                    // The size of a plain text's, not of a control's label.
                    font.pointSize: Qt.application.font.pointSize
                    font.bold: true
                }
                Rectangle {
                    objectName: "firstBadge"
                    visible: card.row.startedFirst === true
                    Layout.preferredWidth: firstText.implicitWidth + 12
                    Layout.preferredHeight: firstText.implicitHeight + 6
                    radius: 8
                    color: AppTheme.withAlpha(AppTheme.onSurface, 0.08)
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.onSurface, 0.15)
                    Text {
                        id: firstText
                        anchors.centerIn: parent
                        text: "First"
                        color: AppTheme.onSurfaceVariant
                        font.pixelSize: AppTheme.fontSizes.labelSmall
                        font.bold: true
                    }
                }
                Item { visible: card.row.startedFirst !== true; Layout.preferredWidth: 12 }
                Item { visible: card.isCurrent; Layout.preferredWidth: 20 }
            }
            Text {
                objectName: "totalScore"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: card.row.totalScore !== undefined ? String(card.row.totalScore) : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                font.pixelSize: AppTheme.fontSizes.displayLarge
                font.weight: Font.ExtraBold
                color: AppTheme.onSurface
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: AppTheme.responsiveChoice(34, 45, 1.18)
                spacing: AppTheme.responsiveSize(5)
                StatBadge { objectName: "legsBadge"; value: "Legs " + card.row.legs; tip: L10n.legs }
                StatBadge { objectName: "pointsBadge"; value: "Pts " + card.row.totalScore; tip: L10n.score }
            }
        }
        ParticipantMarkerDot {
            visible: card.isCurrent
            anchors.top: parent.top
            anchors.right: parent.right
            color: card.participantColor
        }
    }
    MouseArea {
        objectName: "participantCard"
        anchors.fill: parent
        onClicked: card.tapped(card.row.uid)
    }
}
