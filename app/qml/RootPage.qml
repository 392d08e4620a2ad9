import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The first page of the window, until the app's home page takes its place.
Page {
    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: "Quorvel"
            font.pixelSize: 20
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Quorvel"
            font.pixelSize: 40
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: Qt.application.version
            opacity: 0.7
        }
    }
}
