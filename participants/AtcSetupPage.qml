import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// The Around-the-clock setup page: sets, legs, the target mode, the win type and one dart per double.
SetupScreenFrame {
    id: screen
    readonly property AtcSetupFace atc: setup
    objectName: "atcSetupScreen"
    settingsTitle: L10n.atcSettingsTitle
    participantsTitle: L10n.atcParticipantsTitle

    RowLayout {
        spacing: 12
        LegsSetsControl { setup: screen.setup }
        LegsSetsControl { setup: screen.setup; isSets: false }
    }
    RowLayout {
        spacing: 12
        SettingControl {
            label: L10n.targetMode
            DropdownField {
                objectName: "targetModeField"
                Layout.fillWidth: true
                popupMaxHeight: 150
                enabled: !screen.atc.oneDartPerDouble
                model: [L10n.singles, L10n.doubles, L10n.trebles]
                selectedIndex: screen.atc.targetMode
                onActivated: index => screen.atc.setTargetMode(index)
            }
        }
        WinTypeControl { setup: screen.setup }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // Both lines are English in every language; set, their alignment follows a mirrored page.
            Label {
                objectName: "oneDartPerDoubleTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: "ONE DART PER DOUBLE"
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "oneDartPerDoubleNote"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: "Advance to next target double on every throw"
                font.pixelSize: AppTheme.fontSizes.labelMedium
                color: AppTheme.withAlpha(AppTheme.onSurface, 0.7)
                wrapMode: Text.Wrap
            }
        }
        Switch {
            objectName: "oneDartPerDoubleSwitch"
            checked: screen.atc.oneDartPerDouble
            onToggled: screen.atc.setOneDartPerDouble(checked)
        }
    }
}
