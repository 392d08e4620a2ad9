import QtQuick
import Quorvel.Game
import Quorvel.Ui

// The shown participant's targets on a dartboard, in the largest square that fits, centred.
AtcTargetBoardCanvas {
    required property AtcMatchFace match
    objectName: "atcTargetBoard"
    marks: match.boardMarks
    doubles: match.doubles
    trebles: match.trebles
    participantColor: match.shownColor
    outlineColor: AppTheme.outline
    surfaceColor: AppTheme.surfaceContainerHighest
    textColor: AppTheme.onSurfaceVariant
}
