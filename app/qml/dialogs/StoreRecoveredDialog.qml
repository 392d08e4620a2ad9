import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Said once, after the start recovered a damaged store: how many games did not come back (and, when
// none did, what did), that a game may be back at an earlier save where nothing tells, how many players and teams did not, whether the settings did, and where the
// damaged store was kept. OK or Escape closes it.
ModalDialogFrame {
    id: dialog
    dismissible: true

    // Every game the store held was lost (or how many it held is unknown and none came back): the
    // dialog says so, and what did come back.
    readonly property bool noGameRecovered: AppShell.gamesRecovered === 0 && AppShell.gamesNotRecovered !== 0
    readonly property var recoveredBesideGames: [
        AppShell.playersRecovered > 0 ? L10n.playersRecovered(AppShell.playersRecovered) : "",
        AppShell.teamsRecovered > 0 ? L10n.teamsRecovered(AppShell.teamsRecovered) : "",
        AppShell.settingsRecovered ? L10n.settingsLabel : ""].filter(line => line.length > 0)
    // The players and teams the store held that did not come back, or that some may not have.
    readonly property var participantsNotRecovered: [
        AppShell.playersNotRecovered > 0 ? L10n.playersNotRecovered(AppShell.playersNotRecovered)
            : AppShell.playersNotRecovered < 0 ? L10n.playersMayBeLost : "",
        AppShell.teamsNotRecovered > 0 ? L10n.teamsNotRecovered(AppShell.teamsNotRecovered)
            : AppShell.teamsNotRecovered < 0 ? L10n.teamsMayBeLost : ""].filter(line => line.length > 0)

    function dismiss() { AppRouter.pop() }

    ColumnLayout {
        x: dialog.boxPadding
        y: dialog.boxPadding
        width: dialog.boxWidth - 2 * dialog.boxPadding
        spacing: 16

        Text {
            objectName: "storeRecoveredText"
            Layout.fillWidth: true
            text: dialog.noGameRecovered ? L10n.noGamesRecovered
                  : AppShell.gamesNotRecovered < 0 ? L10n.gamesRecoveredCountUnknown
                  : L10n.gamesRecovered(AppShell.gamesNotRecovered)
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "earlierSavesText"
            Layout.fillWidth: true
            visible: AppShell.gamesMayBeEarlierSaves
            text: L10n.gamesMayBeEarlierSaves
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "recoveredInsteadText"
            Layout.fillWidth: true
            visible: dialog.noGameRecovered && dialog.recoveredBesideGames.length > 0
            text: L10n.recoveredInstead + "\n" + dialog.recoveredBesideGames.map(line => "• " + line).join("\n")
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "participantsNotRecoveredText"
            Layout.fillWidth: true
            visible: dialog.participantsNotRecovered.length > 0
            text: dialog.participantsNotRecovered.join("\n")
            textFormat: Text.PlainText
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "settingsNotRecoveredText"
            Layout.fillWidth: true
            visible: AppShell.settingsNotRecovered || AppShell.settingsMayBeLost
            text: AppShell.settingsNotRecovered ? L10n.settingsNotRecovered : L10n.settingsMayBeLost
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "damagedKeptText"
            Layout.fillWidth: true
            // The folder's name breaks only after a "/": a word joiner holds each "-" to what follows.
            text: L10n.damagedFileKept(AppShell.damagedStoreKeptIn.replace(/-/g, "-\u2060"))
            textFormat: Text.PlainText
            color: AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyMedium
            wrapMode: Text.Wrap
        }
        Button {
            Layout.alignment: Qt.AlignRight
            flat: true
            text: L10n.ok
            onClicked: dialog.dismiss()
        }
    }
}
