import QtQuick

// What a route shows when it was handed the wrong kind of input: nothing.
Item {
}
