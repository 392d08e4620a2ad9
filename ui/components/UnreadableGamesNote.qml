import QtQuick
import Quorvel.Ui
import Quorvel.L10n

// What a page that lists or sums stored games shows when some of them could not be read (the
// unreadable count of its page of games): "n games could not be read", so that a damaged store
// never reads as a shorter list. Hidden while the count is 0.
Text {
    property int count: 0

    visible: count > 0
    text: count > 0 ? L10n.gamesCouldNotBeRead(count) : ""
    color: AppTheme.error
    font.pixelSize: AppTheme.fontSizes.bodyMedium
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
