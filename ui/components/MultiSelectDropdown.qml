import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n

// A multiple-choice drop-down: the closed field lists the selected options (or "---"); the menu
// ticks options and applies them with its confirm button, which stays in view below the options as
// they scroll. A press outside or Escape closes the menu and applies nothing.
AbstractButton {
    id: field
    property list<string> options
    property list<string> selected
    // The last ticked option cannot be unticked, so the choice is never empty.
    property bool keepOne: false
    signal selectionChanged(var selection)

    implicitHeight: AppTheme.responsiveSize(36)
    leftPadding: AppTheme.responsiveSize(12)
    rightPadding: AppTheme.responsiveSize(12) + arrow.width
    topPadding: AppTheme.responsiveSize(6)
    bottomPadding: AppTheme.responsiveSize(6)
    onClicked: menu.open()

    background: Rectangle {
        radius: 8
        color: AppTheme.withAlpha(AppTheme.surface, 0.8)
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
        AppIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.responsiveSize(12)
            anchors.verticalCenter: parent.verticalCenter
            name: "arrowDown"
            size: AppTheme.responsiveSize(20)
            color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
        }
    }
    contentItem: Text {
        text: field.selected.length === 0 ? "---" : field.selected.join(", ")
        textFormat: Text.PlainText
        color: AppTheme.onSurface
        font.pixelSize: AppTheme.fontSizes.labelLarge
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    Popup {
        id: menu
        objectName: "multiSelectMenu"
        y: field.height
        width: field.width
        height: Math.min(column.implicitHeight + confirm.implicitHeight + confirm.Layout.topMargin
                         + confirm.Layout.bottomMargin, AppTheme.responsiveSize(250))
        padding: 0
        // Focused, so that Escape reaches it and closes it as a press outside does: nothing applied.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        property list<string> ticked
        onAboutToShow: ticked = field.selected.slice()
        // The keyboard's round: the options in order, then Confirm; Tab and Down go on, Shift+Tab
        // and Up back, round the ends, past options that cannot be unticked.
        readonly property int stops: optionRepeater.count + 1
        function stop(index) { return index < optionRepeater.count ? optionRepeater.itemAt(index) : confirm }
        function moveFocus(from, by) {
            for (let step = 1; step <= stops; ++step) {
                const index = ((from + by * step) % stops + stops) % stops
                const target = stop(index)
                if (target && target.enabled) {
                    target.forceActiveFocus(Qt.TabFocusReason)
                    if (index < optionRepeater.count) reveal(target)
                    return
                }
            }
        }
        function reveal(option) {
            if (option.y < options.contentY) options.contentY = option.y
            else if (option.y + option.height > options.contentY + options.height)
                options.contentY = option.y + option.height - options.height
        }
        background: Rectangle {
            radius: 15
            color: AppTheme.surface
        }
        PopupKeys {
            popup: menu
            defaultButton: confirm
        }
        // Only the options scroll: Confirm stays below them, in view however long the list.
        contentItem: ColumnLayout {
            spacing: 0
            Flickable {
                id: options
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentHeight: column.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: column
                    width: options.width
                    spacing: 0
                    Repeater {
                        id: optionRepeater
                        model: field.options
                        delegate: ItemDelegate {
                            required property string modelData
                            readonly property bool isTicked: menu.ticked.indexOf(modelData) >= 0
                            required property int index
                            objectName: "option:" + modelData
                            enabled: !(field.keepOne && isTicked && menu.ticked.length === 1)
                            focusPolicy: Qt.StrongFocus
                            Keys.onTabPressed: menu.moveFocus(index, 1)
                            Keys.onDownPressed: menu.moveFocus(index, 1)
                            Keys.onBacktabPressed: menu.moveFocus(index, -1)
                            Keys.onUpPressed: menu.moveFocus(index, -1)
                            Layout.fillWidth: true
                            leftPadding: AppTheme.responsiveSize(16)
                            rightPadding: AppTheme.responsiveSize(16)
                            topPadding: AppTheme.responsiveSize(12)
                            bottomPadding: AppTheme.responsiveSize(12)
                            contentItem: Text {
                                text: modelData
                                textFormat: Text.PlainText
                                color: isTicked ? AppTheme.primary : AppTheme.onSurface
                                opacity: parent.enabled ? 1 : 0.5
                                font.pixelSize: AppTheme.fontSizes.titleMedium
                                font.bold: isTicked
                            }
                            onClicked: menu.ticked = isTicked ? menu.ticked.filter(option => option !== modelData)
                                                              : menu.ticked.concat([modelData])
                        }
                    }
                }
            }
            AbstractButton {
                id: confirm
                objectName: "multiSelectConfirm"
                focusPolicy: Qt.StrongFocus
                Keys.onTabPressed: menu.moveFocus(optionRepeater.count, 1)
                Keys.onDownPressed: menu.moveFocus(optionRepeater.count, 1)
                Keys.onBacktabPressed: menu.moveFocus(optionRepeater.count, -1)
                Keys.onUpPressed: menu.moveFocus(optionRepeater.count, -1)
                Layout.fillWidth: true
                Layout.leftMargin: AppTheme.responsiveSize(16)
                Layout.rightMargin: AppTheme.responsiveSize(16)
                Layout.topMargin: AppTheme.responsiveSize(12)
                Layout.bottomMargin: AppTheme.responsiveSize(12)
                padding: AppTheme.responsiveSize(12)
                background: Rectangle {
                    radius: 15
                    color: AppTheme.primary
                }
                contentItem: Text {
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.confirm
                    color: AppTheme.onPrimary
                    font.pixelSize: AppTheme.fontSizes.titleMedium
                    font.bold: true
                }
                onClicked: {
                    menu.close()
                    field.selectionChanged(menu.ticked)
                }
            }
        }
    }
}
