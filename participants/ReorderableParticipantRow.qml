import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// One row of a reorderable list of participants: a grip, the coloured avatar (a group for a team,
// a person otherwise), the name and a remove button. The whole row drags at once, without a long
// press; the list is told the old and the new position on the drop. The remove button's tooltip says
// what the list removes the participant from.
Item {
    id: row
    property string name
    property string color: "#9e9e9e"
    property bool isTeam: false
    property int index: 0
    property real rowHeight: AppTheme.responsiveSize(64)
    property string removeLabel
    signal removeRequested()
    signal moved(int from, int to)

    // Marks the list's rows among its other children.
    readonly property bool reorderable: true

    // The place of the row let go at `scenePoint`, from the rows as laid out: the list may space them.
    function dropIndex(scenePoint) {
        const list = row.parent
        const middles = []
        for (let i = 0; i < list.children.length; ++i) {
            const other = list.children[i]
            if (other.reorderable && other.visible)
                middles[other.index] = other.y + other.height / 2
        }
        return RowDrop.dropIndex(middles, list.mapFromItem(null, scenePoint.x, scenePoint.y).y, row.index)
    }

    objectName: "reorderRow:" + name
    implicitHeight: rowHeight
    height: rowHeight

    Rectangle {
        id: card
        width: row.width
        height: row.rowHeight - 6
        y: 3
        radius: 12
        color: AppTheme.surface
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
        z: drag.active ? 10 : 0

        DragHandler {
            id: drag
            target: card
            xAxis.enabled: false
            // The page or list the row lies in scrolls: it would take the drag over in its course
            // and leave the row short of the drop, so it holds still while the row moves.
            property Flickable holder: null
            onActiveChanged: {
                if (active) {
                    for (let at = row.parent; at && !holder; at = at.parent) {
                        if (at instanceof Flickable && at.interactive) holder = at
                    }
                    if (holder) holder.interactive = false
                    return
                }
                if (holder) holder.interactive = true
                holder = null
                // The release point, not where the last handled move left the card: a slow frame
                // leaves the card short of the pointer.
                const to = row.dropIndex(centroid.scenePosition)
                card.y = 3
                if (to !== row.index)
                    row.moved(row.index, to)
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 8
            spacing: 10
            AppIcon {
                name: "grip"
                size: 18
                color: AppTheme.withAlpha(AppTheme.onSurface, 0.4)
            }
            Rectangle {
                objectName: "avatar"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                radius: 22
                color: AppTheme.withAlpha(row.color, 0.15)
                AppIcon {
                    anchors.centerIn: parent
                    name: row.isTeam ? "users" : "person"
                    size: 20
                    color: row.color
                }
            }
            NameLabel {
                objectName: "rowName"
                Layout.fillWidth: true
                text: row.name
                font.weight: 600
            }
            RoundButton {
                objectName: "removeButton"
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                padding: 0
                HoverToolTip {
                    hovered: parent.hovered
                    shown: parent.visualFocus
                    text: row.removeLabel
                }
                Accessible.name: row.removeLabel
                onClicked: row.removeRequested()
                background: Rectangle {
                    radius: 22
                    color: AppTheme.withAlpha(AppTheme.error, 0.1)
                }
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        name: "trash"
                        size: 20
                        color: AppTheme.error
                    }
                }
            }
        }
    }
}
