import QtQuick

// The small round marker in a participant's colour.
Rectangle {
    implicitWidth: 12
    implicitHeight: 12
    radius: width / 2
}
