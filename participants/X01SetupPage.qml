import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The X01 setup page: sets, legs, start score, win type, score input and the three switches.
SetupScreenFrame {
    id: screen
    readonly property X01SetupFace x01: setup
    objectName: "x01SetupScreen"
    settingsTitle: L10n.x01SettingsTitle
    participantsTitle: L10n.x01ParticipantsTitle

    RowLayout {
        spacing: 12
        LegsSetsControl { setup: screen.setup }
        LegsSetsControl { setup: screen.setup; isSets: false }
        SettingControl {
            label: L10n.points
            DropdownField {
                objectName: "pointsField"
                Layout.fillWidth: true
                model: screen.x01.startScores
                selectedIndex: screen.x01.startScores.indexOf(screen.x01.points)
                onActivated: index => screen.x01.setPoints(screen.x01.startScores[index])
            }
        }
    }
    RowLayout {
        spacing: 12
        WinTypeControl { setup: screen.setup }
        SettingControl {
            label: L10n.scoreInputTypeLabel
            DropdownField {
                objectName: "inputTypeField"
                Layout.fillWidth: true
                popupMaxHeight: 150
                model: [L10n.numbers, L10n.darts]
                selectedIndex: screen.x01.scoreInputType
                onActivated: index => screen.x01.setScoreInputType(index)
            }
        }
    }
    RowLayout {
        spacing: 12
        SettingControl {
            label: L10n.doubleIn
            Switch {
                objectName: "doubleInSwitch"
                checked: screen.x01.doubleIn
                onToggled: screen.x01.setDoubleIn(checked)
            }
        }
        SettingControl {
            label: L10n.doubleOut
            Switch {
                objectName: "doubleOutSwitch"
                checked: screen.x01.doubleOut
                onToggled: screen.x01.setDoubleOut(checked)
            }
        }
        SettingControl {
            label: L10n.twoLegsDiff
            Switch {
                objectName: "twoLegsSwitch"
                checked: screen.x01.twoLegsDifference
                onToggled: screen.x01.setTwoLegsDifference(checked)
            }
        }
    }
}
