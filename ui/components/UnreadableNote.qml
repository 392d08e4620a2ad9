import QtQuick
import Quorvel.Ui
import Quorvel.L10n

// What a page that lists or sums stored rows shows when some of them could not be read (the
// unreadable count of its page): "n games could not be read", or players or teams as `rows` says,
// so that a damaged store never reads as a shorter list. Hidden while the count is 0.
Text {
    enum Rows { Games, Players, Teams }

    property int count: 0
    property int rows: UnreadableNote.Games

    visible: count > 0
    text: count <= 0 ? ""
        : rows === UnreadableNote.Players ? L10n.playersCouldNotBeRead(count)
        : rows === UnreadableNote.Teams ? L10n.teamsCouldNotBeRead(count)
        : L10n.gamesCouldNotBeRead(count)
    color: AppTheme.error
    font.pixelSize: AppTheme.fontSizes.bodyMedium
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
