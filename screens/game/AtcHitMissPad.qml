import QtQuick
import QtQuick.Layouts
import Quorvel.Game
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The Around-the-clock pad: the three dart slots of the visit in progress (a check for a hit, a
// cross for a miss, else the slot's number) over the undo, "MISS" and "HIT" keys. The keys only
// call the face, and do nothing while it is locked. No current participant: no pad.
ColumnLayout {
    id: pad
    required property AtcMatchFace match
    readonly property bool disabled: match.locked
    readonly property alias hitKey: hitKey
    readonly property alias undoKey: undoKey
    visible: match.hasCurrent
    spacing: 10

    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 16
        Repeater {
            model: pad.match.padSlots
            Rectangle {
                required property int modelData
                required property int index
                objectName: "dartSlot" + (index + 1)
                readonly property color mark: modelData === 1 ? "#4CAF50" : "#F44336"
                width: 36
                height: 36
                radius: 18
                color: modelData < 0 ? "transparent" : Qt.rgba(mark.r, mark.g, mark.b, 0.15)
                border.width: 2
                border.color: modelData < 0 ? AppTheme.withAlpha(AppTheme.outline, 0.4) : mark
                AppIcon {
                    visible: parent.modelData >= 0
                    anchors.centerIn: parent
                    name: parent.modelData === 1 ? "check" : "close"
                    size: 18
                    color: parent.mark
                }
                Text {
                    visible: parent.modelData < 0
                    anchors.centerIn: parent
                    text: parent.index + 1
                    color: AppTheme.onSurfaceVariant
                    font.bold: true
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        IconKey {
            id: undoKey
            objectName: "atcUndoKey"
            Layout.preferredWidth: 72
            Layout.preferredHeight: 52
            icon: "undo"
            iconSize: 24
            label: L10n.undoVisit
            disabled: pad.disabled
            onTapped: pad.match.undo()
        }
        Rectangle {
            objectName: "missKey"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            radius: 12
            color: missArea.pressed ? AppTheme.withAlpha(AppTheme.error, 0.3) : AppTheme.surfaceContainerHigh
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.error, 0.5)
            opacity: pad.disabled ? 0.38 : 1
            Text {
                anchors.centerIn: parent
                text: "MISS"
                color: AppTheme.error
                font.pixelSize: 18
                font.bold: true
            }
            MouseArea {
                id: missArea
                anchors.fill: parent
                enabled: !pad.disabled
                onClicked: pad.match.miss()
            }
        }
        Rectangle {
            id: hitKey
            objectName: "hitKey"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            radius: 12
            opacity: pad.disabled ? 0.38 : (hitArea.pressed ? 0.8 : 1)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#43A047" }
                GradientStop { position: 1; color: "#00897B" }
            }
            Text {
                anchors.centerIn: parent
                text: "HIT"
                color: "white"
                font.pixelSize: 18
                font.bold: true
            }
            MouseArea {
                id: hitArea
                anchors.fill: parent
                enabled: !pad.disabled
                onClicked: pad.match.hit()
            }
        }
    }
}
