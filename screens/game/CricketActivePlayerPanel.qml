import QtQuick
import Quorvel.Game
import Quorvel.Components

// The Cricket participant cards: the shared pager with a CricketScoreboardRow per participant; a
// tap toggles viewing that participant. Corrects its scroll after layout only beyond a card's width.
ParticipantsPager {
    id: panel
    property RowListModel participants
    signal participantTapped(string uid)

    model: participants
    settleThreshold: itemWidth
    visible: count > 0
    card: Component {
        CricketScoreboardRow {
            row: parent ? parent.modelData : ({})
            onTapped: function(uid) { panel.participantTapped(uid) }
        }
    }
}
