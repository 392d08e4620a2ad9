import QtQuick
import Quorvel.Ui
import Quorvel.Components

// The member of a team who throws, as a drop-down over the members in team order (">" marks the
// member who started first); the user may pick another only when it is not read-only and someone
// listens to `picked`. A team without members shows nothing; one whose current member is unknown
// shows its first member. Shared by the match screens; `team` is {players: [{uid, name,
// startedFirst}], currentPlayerId}.
Item {
    id: selector
    property var team: ({})
    property bool readOnly: true
    property bool editable: false
    property real fieldHeight: AppTheme.responsiveSize(36)
    readonly property var members: team && team.players ? team.players : []
    readonly property int selectedIndex: {
        for (let i = 0; i < members.length; ++i) {
            if (members[i].uid === team.currentPlayerId) return i
        }
        return 0
    }
    signal picked(string uid)

    visible: members.length > 0
    implicitWidth: members.length > 0 ? 126 : 0
    implicitHeight: members.length > 0 ? fieldHeight : 0

    DropdownField {
        objectName: "teamPlayerField"
        x: 3
        width: 120
        fieldHeight: selector.fieldHeight
        readOnly: selector.readOnly || !selector.editable
        model: selector.members.map(m => (m.startedFirst ? ">" : "") + " " + m.name)
        selectedIndex: selector.selectedIndex
        onActivated: function(index) {
            if (!readOnly && index !== selector.selectedIndex) selector.picked(selector.members[index].uid)
        }
    }
}
