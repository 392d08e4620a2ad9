import QtQuick
import QtQuick.Layouts
import Quorvel.Components
import Quorvel.Participants

// The sets or the legs of a setup page's game, as a number field.
SettingControl {
    id: control
    required property GameSetupFace setup
    property bool isSets: true
    label: isSets ? "Sets" : "Legs"
    NumberStepperField {
        objectName: control.isSets ? "setsField" : "legsField"
        Layout.fillWidth: true
        value: String(control.isSets ? control.setup.sets : control.setup.legs)
        onChanged: text => control.isSets ? control.setup.setSets(text) : control.setup.setLegs(text)
    }
}
