import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Shell
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// Shown instead of the app when start-up failed, with the reason; the failure is also logged. A file
// of the store's folder that does not open gets plain words and a way on: start without it or quit,
// and recover it where it is a damaged store; the store's own detail waits under "Details".
Rectangle {
    id: page
    property string reason
    readonly property bool damaged: AppShell.storeDamaged
    readonly property bool unopened: AppShell.storeFileUnopened
    readonly property bool busy: AppShell.recoveringStore
    color: AppTheme.surface

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 560)
        spacing: 16

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "errorCircle"
            size: 48
            color: AppTheme.error
        }
        Text {
            objectName: "failureTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.damaged ? L10n.storeDamagedTitle
                               : page.unopened ? L10n.storeNotOpenedTitle
                               : AppShell.storeModelFailed ? L10n.modelBuildingFailed : "Quorvel could not start."
            color: AppTheme.onSurface
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            font.bold: true
        }
        Text {
            objectName: "failureReason"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: page.damaged ? (AppShell.recoveryFailed ? L10n.recoveryFailed : L10n.storeDamagedExplanation)
                               : page.unopened ? L10n.storeNotOpenedExplanation : page.reason
            color: page.damaged && AppShell.recoveryFailed ? AppTheme.error : AppTheme.onSurfaceVariant
            font.pixelSize: AppTheme.fontSizes.bodyLarge
        }

        ColumnLayout {
            visible: page.damaged && page.busy
            Layout.fillWidth: true
            spacing: 8
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.recoveringGames
                color: AppTheme.onSurface
                font.pixelSize: AppTheme.fontSizes.bodyMedium
            }
            ProgressBar {
                objectName: "recoveryProgress"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: AppShell.recoveryProgress
            }
        }

        Flow {
            visible: page.unopened
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12
            Button {
                objectName: "recoverButton"
                visible: page.damaged
                highlighted: true
                enabled: !page.busy && !AppShell.recoveryFailed
                text: L10n.recoverGames
                onClicked: AppShell.recoverStore()
            }
            Button {
                objectName: "startEmptyButton"
                highlighted: !page.damaged
                enabled: !page.busy
                text: L10n.startWithoutGames
                onClicked: AppShell.startWithoutStore()
            }
            Button {
                objectName: "quitButton"
                flat: true
                enabled: !page.busy
                text: L10n.quitApp
                onClicked: AppShell.quitApp()
            }
        }

        // The store's own words: for whoever helps the player, not the player.
        ColumnLayout {
            visible: page.unopened
            Layout.fillWidth: true
            spacing: 4
            ItemDelegate {
                id: detailsToggle
                objectName: "detailsToggle"
                property bool open: false
                Layout.fillWidth: true
                onClicked: open = !open
                contentItem: RowLayout {
                    spacing: 8
                    AppIcon {
                        name: detailsToggle.open ? "arrowDown" : "chevronRight"
                        size: 18
                        color: AppTheme.onSurfaceVariant
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.storeDetails
                        color: AppTheme.onSurfaceVariant
                        font.pixelSize: AppTheme.fontSizes.bodyMedium
                    }
                }
            }
            Text {
                objectName: "failureDetails"
                visible: detailsToggle.open
                Layout.fillWidth: true
                // Between words; inside one only when it is longer than the line.
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: page.reason
                color: AppTheme.onSurfaceVariant
                font.pixelSize: AppTheme.fontSizes.bodySmall
            }
        }
    }
}
