import QtQuick

// What dims the page under a modal dialog or sheet, the same dark veil in light and dark mode
// (the style's own dim is a light wash in dark mode).
Rectangle {
    color: Qt.rgba(0, 0, 0, 0.5)
}
