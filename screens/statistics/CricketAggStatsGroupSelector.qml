import QtQuick
import Quorvel.L10n

// The two groups score and wins.
StatsGroupSelector {
    labels: [L10n.score, L10n.wins]
}
