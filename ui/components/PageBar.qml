import QtQuick
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// The slim bar of every page: on the left the palette picker, an empty space, a back button or a
// home button; on the right the settings gear or the drawer's menu button.
Item {
    id: bar
    property bool isSubPage: false
    property bool hideLeading: false
    property string settingsRoute: ""
    property bool showPalettePicker: false
    signal menuRequested()

    implicitHeight: AppTheme.responsiveSize(44)

    Item {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: AppTheme.responsiveSize(16)
        anchors.verticalCenter: parent.verticalCenter
        width: AppTheme.responsiveSize(40)
        height: AppTheme.responsiveSize(40)

        PalettePickerButton {
            visible: bar.showPalettePicker
            anchors.fill: parent
            palette: AppTheme.palette
            toolTip: L10n.theme
            onClicked: AppRouter.openDialog("PalettePickerSheet")
        }
        PageBarIconButton {
            objectName: "backButton"
            visible: !bar.showPalettePicker && !bar.hideLeading && AppRouter.canPop
            anchors.fill: parent
            // Back points the way the page reads from: the icon mirrors with the window.
            iconName: "chevronLeft"
            toolTip: L10n.back
            onClicked: AppRouter.pop()
        }
        PageBarIconButton {
            visible: !bar.showPalettePicker && !bar.hideLeading && !AppRouter.canPop && !bar.isSubPage
            anchors.fill: parent
            iconName: "home"
            toolTip: L10n.home
            onClicked: Navigation.home()
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.responsiveSize(16)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Item {
            width: AppTheme.responsiveSize(4)
            height: 1
        }
        PageBarIconButton {
            objectName: "settingsButton"
            visible: bar.settingsRoute !== ""
            iconName: "gear"
            toolTip: L10n.settingsLabel
            onClicked: AppRouter.push(bar.settingsRoute)
        }
        PageBarIconButton {
            objectName: "menuButton"
            visible: bar.settingsRoute === "" && !bar.isSubPage
            iconName: "menu"
            toolTip: L10n.menu
            onClicked: bar.menuRequested()
        }
    }
}
