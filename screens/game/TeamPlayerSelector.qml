import QtQuick
import Quorvel.Ui
import Quorvel.Components

// The member of a team who throws, as a drop-down over the members in team order (">" marks the
// member who started first); the user may pick another only when it is not read-only and someone
// listens to `picked`. A team without members shows nothing; one whose current member is unknown
// shows its first member. Shared by the match screens; `team` is a match face's shown team:
// {uids, labels, currentIndex}, or null.
Item {
    id: selector
    property var team: null
    property bool readOnly: true
    property bool editable: false
    property real fieldHeight: AppTheme.responsiveSize(36)
    readonly property int memberCount: team ? team.uids.length : 0
    signal picked(string uid)

    visible: memberCount > 0
    implicitWidth: memberCount > 0 ? 126 : 0
    implicitHeight: memberCount > 0 ? fieldHeight : 0

    DropdownField {
        objectName: "teamPlayerField"
        x: 3
        width: 120
        fieldHeight: selector.fieldHeight
        readOnly: selector.readOnly || !selector.editable
        model: selector.team ? selector.team.labels : []
        selectedIndex: selector.team ? selector.team.currentIndex : 0
        onActivated: function(index) {
            if (!readOnly && index !== selectedIndex) selector.picked(selector.team.uids[index])
        }
    }
}
