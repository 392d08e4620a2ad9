import QtQuick
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The Cricket setup page: sets, legs, the target numbers in play and the win type.
SetupScreenFrame {
    id: screen
    readonly property CricketSetupFace cricket: setup
    objectName: "cricketSetupScreen"
    settingsTitle: L10n.cricketSettingsTitle
    participantsTitle: L10n.cricketParticipantsTitle

    RowLayout {
        spacing: 12
        LegsSetsControl { setup: screen.setup }
        LegsSetsControl { setup: screen.setup; isSets: false }
    }
    RowLayout {
        spacing: 12
        SettingControl {
            label: L10n.targetNumbers
            MultiSelectDropdown {
                objectName: "targetNumbersField"
                Layout.fillWidth: true
                keepOne: true
                options: screen.cricket.targetNumbers
                selected: screen.cricket.enabledTargetNumbers
                onSelectionChanged: selection => screen.cricket.setTargetNumbers(selection)
            }
        }
        WinTypeControl { setup: screen.setup }
    }
}
