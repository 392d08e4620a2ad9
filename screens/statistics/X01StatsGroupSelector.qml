import QtQuick
import Quorvel.L10n

// The X01 groups: score, checkout and wins.
StatsGroupSelector {
    labels: [L10n.score, L10n.checkout, L10n.wins]
}
