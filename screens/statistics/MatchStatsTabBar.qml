import QtQuick
import QtQuick.Layouts
import Quorvel.L10n
import Quorvel.Ui

// The levels of a match statistics page: match, sets and legs as three equal tabs on a rounded strip.
Rectangle {
    id: bar
    property int currentIndex: 0
    signal selected(int index)

    implicitHeight: 56
    radius: height / 2
    color: AppTheme.surfaceContainerHigh

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        Repeater {
            model: [L10n.match, L10n.sets, L10n.legs]
            Rectangle {
                required property int index
                required property string modelData
                readonly property bool current: index === bar.currentIndex
                objectName: "levelTab" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                radius: height / 2
                color: current ? AppTheme.primary : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: parent.modelData
                    color: parent.current ? AppTheme.onPrimary : AppTheme.onSurface
                    font.pixelSize: 13 * AppTheme.textScaleFactor
                    font.bold: parent.current
                }
                TapHandler {
                    onTapped: if (!parent.current) bar.selected(parent.index)
                }
            }
        }
    }
}
