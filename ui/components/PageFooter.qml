import QtQuick

// The constant strip below every page's content.
Item {
    implicitHeight: 8
}
