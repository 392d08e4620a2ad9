import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// A search field with a clear button, joined on its right by the case-sensitivity toggle.
RowLayout {
    id: bar
    property alias text: field.text
    property bool caseSensitive: false
    signal edited(string text)
    signal caseToggled()

    spacing: 0
    ClearableTextField {
        id: field
        objectName: "searchField"
        Layout.fillWidth: true
        Layout.fillHeight: true
        placeholderText: L10n.searchPlayersPlaceholder
        clearObjectName: "clearSearchButton"
        clearMargin: 4
        startPadding: AppTheme.responsiveSize(12)
        onTextEdited: bar.edited(text)
        onCleared: bar.edited("")
        background: Rectangle {
            color: AppTheme.surfaceContainerHigh
            radius: 10
            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }
        }
    }
    AbstractButton {
        objectName: "caseToggle"
        Layout.preferredWidth: AppTheme.responsiveChoice(35, 50, 1.15)
        Layout.fillHeight: true
        HoverToolTip {
            hovered: parent.hovered
            text: L10n.caseSensitive
            wait: 0
        }
        onClicked: bar.caseToggled()
        background: Rectangle {
            color: bar.caseSensitive ? AppTheme.primary : AppTheme.surfaceContainerHighest
            radius: 10
            Rectangle {
                width: parent.radius
                height: parent.height
                color: parent.color
            }
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                name: "caseText"
                size: AppTheme.responsiveSize(18)
                color: bar.caseSensitive ? AppTheme.onPrimary : AppTheme.onSurfaceVariant
            }
        }
    }
}
