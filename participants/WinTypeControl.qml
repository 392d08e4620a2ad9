import QtQuick
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Components
import Quorvel.Participants

// Best of or first to, for a setup page's game.
SettingControl {
    id: control
    required property GameSetupFace setup
    label: L10n.winTypeSetting
    DropdownField {
        objectName: "winTypeField"
        Layout.fillWidth: true
        popupMaxHeight: 150
        model: [L10n.bestOf, L10n.firstTo]
        selectedIndex: control.setup.winType
        onActivated: index => control.setup.setWinType(index)
    }
}
