import QtQuick
import Quorvel.Pages
import QtQuick.Controls
import QtQuick.Layouts
import Quorvel.Ui
import Quorvel.L10n
import Quorvel.Components

// The settings: visuals, language, game play, the links card and the version line. Every choice
// shows the settings' current value and sends one change to the settings controller.
Flickable {
    id: settingsPage
    required property SettingsPageFace face

    readonly property real pad: AppTheme.contentHorizontalPadding
    readonly property var themeModes: [
        { label: L10n.system, icon: "brightnessAuto" },
        { label: L10n.light, icon: "sun" },
        { label: L10n.dark, icon: "moon" }
    ]
    readonly property list<string> paletteNames: [L10n.sapphire, L10n.ruby, L10n.emerald, L10n.amber, L10n.amethyst]

    Connections {
        target: settingsPage.face
        function onToast(status, message) { StatusToast.show(status, message) }
    }

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * pad
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    component SectionHeading: Text {
        Layout.topMargin: AppTheme.responsiveSize(8)
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.fontSizes.labelLarge
        font.bold: true
        font.letterSpacing: 1
        color: AppTheme.withAlpha(AppTheme.onSurface, 0.7)
    }

    component Card: Rectangle {
        default property alias content: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * AppTheme.responsiveSize(16)
        radius: 16
        color: AppTheme.withAlpha(AppTheme.surfaceContainerHigh, 0.6)
        border.color: AppTheme.withAlpha(AppTheme.outlineVariant, 0.3)
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: AppTheme.responsiveSize(16)
            spacing: AppTheme.responsiveSize(12)
        }
    }

    component IconTitle: RowLayout {
        property string iconName
        property string title
        spacing: AppTheme.responsiveSize(10)
        AppIcon { name: parent.iconName; size: AppTheme.responsiveSize(22); color: AppTheme.primary }
        Text {
            Layout.fillWidth: true
            text: parent.title
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.fontSizes.titleMedium
            font.bold: true
            color: AppTheme.onSurface
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.withAlpha(AppTheme.outlineVariant, 0.4)
    }

    // An option of a drop-down: an optional icon or flag, 15 pixels, the label; bold when selected.
    component OptionRow: RowLayout {
        property string iconName
        property string flag
        property string label
        property bool selected: false
        property color iconColor: AppTheme.onSurface
        spacing: AppTheme.responsiveSize(15)
        AppIcon {
            visible: parent.iconName !== ""
            name: parent.iconName
            size: AppTheme.responsiveSize(20)
            color: parent.iconColor
        }
        Text {
            objectName: "flag"
            visible: parent.flag !== ""
            text: parent.flag
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: AppTheme.fontSizes.titleMedium
        }
        // A language's own name is often Latin: beside its flag in a mirrored page too.
        NameLabel {
            objectName: "optionLabel"
            Layout.fillWidth: true
            text: parent.label
            font.pixelSize: AppTheme.fontSizes.bodyLarge
            font.bold: parent.selected
            color: AppTheme.onSurface
        }
    }

    // A drop-down whose closed field and list items show OptionRows; `optionAt(index)` gives
    // {label, icon, flag, color} of an option.
    component OptionDropdown: DropdownField {
        id: dropdown
        property var optionAt: function(index) { return {} }
        Layout.fillWidth: true
        fieldHeight: 48
        contentItem: OptionRow {
            readonly property var option: dropdown.currentIndex >= 0 ? dropdown.optionAt(dropdown.currentIndex) : ({})
            iconName: option.icon !== undefined ? option.icon : ""
            flag: option.flag !== undefined ? option.flag : ""
            label: option.label !== undefined ? option.label : ""
            iconColor: option.color !== undefined ? option.color : AppTheme.onSurface
        }
        delegate: Component {
            ItemDelegate {
                id: item
                required property int index
                readonly property var option: dropdown.optionAt(index)
                width: ListView.view ? ListView.view.width : implicitWidth
                highlighted: dropdown.highlightedIndex === index
                background: Rectangle {
                    color: item.index === dropdown.currentIndex ? AppTheme.withAlpha(AppTheme.primary, 0.15)
                                                               : item.highlighted ? AppTheme.withAlpha(AppTheme.onSurface, 0.06)
                                                                                  : "transparent"
                }
                contentItem: OptionRow {
                    iconName: item.option.icon !== undefined ? item.option.icon : ""
                    flag: item.option.flag !== undefined ? item.option.flag : ""
                    label: item.option.label
                    selected: item.index === dropdown.currentIndex
                    iconColor: item.option.color !== undefined ? item.option.color : AppTheme.onSurface
                }
            }
        }
    }

    component ActionTile: ItemDelegate {
        id: tile
        property string iconName
        property string label
        Layout.fillWidth: true
        padding: AppTheme.responsiveSize(8)
        contentItem: RowLayout {
            spacing: AppTheme.responsiveSize(14)
            AppIcon { name: tile.iconName; size: AppTheme.responsiveSize(22); color: AppTheme.primary }
            Text {
                Layout.fillWidth: true
                text: tile.label
                textFormat: Text.PlainText
                font.pixelSize: AppTheme.fontSizes.bodyLarge
                color: AppTheme.onSurface
            }
            AppIcon {
                name: "chevronRight"
                size: AppTheme.responsiveSize(18)
                color: AppTheme.withAlpha(AppTheme.onSurface, 0.5)
            }
        }
    }

    ColumnLayout {
        id: column
        x: settingsPage.pad
        y: settingsPage.pad
        width: Math.min(settingsPage.width - 2 * settingsPage.pad, AppTheme.responsiveSize(720))
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: AppTheme.responsiveSize(12)

        Text {
            text: L10n.settingsLabel
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.fontSizes.headlineSmall
            font.bold: true
            color: AppTheme.onSurface
        }

        SectionHeading { text: L10n.visuals.toUpperCase() }
        Card {
            IconTitle { iconName: "palette"; title: L10n.theme }
            SectionHeading { text: L10n.themeMode.toUpperCase() }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.responsiveSize(10)
                Repeater {
                    model: settingsPage.themeModes
                    delegate: AbstractButton {
                        id: modeTile
                        required property int index
                        required property var modelData
                        readonly property bool selected: AppSettings.themeMode === index
                        objectName: "themeMode" + index
                        Layout.fillWidth: true
                        implicitHeight: AppTheme.responsiveSize(72)
                        onClicked: AppSettings.setThemeMode(index)
                        background: Rectangle {
                            radius: 12
                            color: modeTile.selected ? AppTheme.primary
                                                     : AppTheme.withAlpha(AppTheme.surfaceContainerHighest, 0.4)
                            border.color: AppTheme.withAlpha(AppTheme.outlineVariant, 0.4)
                            border.width: modeTile.selected ? 0 : 1
                        }
                        contentItem: ColumnLayout {
                            spacing: AppTheme.responsiveSize(4)
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: modeTile.modelData.icon
                                size: AppTheme.responsiveSize(24)
                                color: modeTile.selected ? AppTheme.onPrimary : AppTheme.onSurface
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: modeTile.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: AppTheme.fontSizes.bodyMedium
                                font.bold: modeTile.selected
                                color: modeTile.selected ? AppTheme.onPrimary : AppTheme.onSurface
                            }
                        }
                    }
                }
            }
            SectionHeading { text: L10n.theme }
            OptionDropdown {
                objectName: "palette"
                Layout.fillWidth: false
                Layout.preferredWidth: 280
                model: settingsPage.paletteNames
                selectedIndex: AppSettings.themePalette
                optionAt: function(index) {
                    return { label: settingsPage.paletteNames[index], icon: "diamond", color: AppTheme.paletteAccent(index) }
                }
                onActivated: index => AppSettings.setThemePalette(index)
            }
        }

        SectionHeading { text: L10n.language.toUpperCase() }
        Card {
            IconTitle { iconName: "translate"; title: L10n.language }
            OptionDropdown {
                objectName: "language"
                model: settingsPage.face.languages
                textRole: "name"
                selectedIndex: {
                    const languages = settingsPage.face.languages
                    for (let i = 0; i < languages.length; ++i) {
                        if (languages[i].code === AppSettings.languageCode) return i
                    }
                    return -1
                }
                optionAt: function(index) {
                    const language = settingsPage.face.languages[index]
                    return { label: language.name, flag: language.flag }
                }
                onActivated: index => AppSettings.setLanguage(settingsPage.face.languages[index].code)
            }
        }

        SectionHeading { text: L10n.gamePlay.toUpperCase() }
        Card {
            IconTitle { iconName: "tune"; title: L10n.defaultGameConfigs }
            OptionDropdown {
                objectName: "defaultGameConfig"
                model: [L10n.standard, L10n.lastUsed]
                selectedIndex: AppSettings.defaultGameConfigMode
                optionAt: function(index) { return { label: index === 0 ? L10n.standard : L10n.lastUsed } }
                onActivated: index => AppSettings.setDefaultGameConfigMode(index)
            }
            Divider {}
            IconTitle { iconName: "speed"; title: L10n.botScoringSpeed }
            OptionDropdown {
                objectName: "botSpeed"
                model: settingsPage.face.botSpeeds.map(speed => L10n[speed.labelKey])
                selectedIndex: settingsPage.face.botSpeeds.findIndex(speed => speed.value === AppSettings.botScoringSpeed)
                optionAt: function(index) {
                    const speed = settingsPage.face.botSpeeds[index]
                    return { label: L10n[speed.labelKey], icon: speed.icon }
                }
                onActivated: index => AppSettings.setBotScoringSpeed(settingsPage.face.botSpeeds[index].value)
            }
            Divider {}
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.responsiveSize(10)
                AppIcon { name: "flag"; size: AppTheme.responsiveSize(22); color: AppTheme.primary }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: L10n.showTutorial
                        textFormat: Text.PlainText
                        font.pixelSize: AppTheme.fontSizes.titleMedium
                        font.bold: true
                        color: AppTheme.onSurface
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.featureTourDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: AppTheme.fontSizes.bodySmall
                        color: AppTheme.withAlpha(AppTheme.onSurface, 0.7)
                    }
                }
                Switch {
                    objectName: "showTutorial"
                    checked: AppSettings.showTutorial
                    onToggled: AppSettings.setShowTutorial(checked)
                }
            }
        }

        SectionHeading { text: L10n.legal.toUpperCase() }
        Card {
            ActionTile {
                objectName: "contact"
                iconName: "headset"
                label: L10n.contactDeveloper
                onClicked: Navigation.openContact()
            }
            Divider { visible: settingsPage.face.diagnosticsAvailable }
            ActionTile {
                objectName: "copyDiagnostics"
                visible: settingsPage.face.diagnosticsAvailable
                iconName: "bug"
                label: "Copy Match Diagnostics"
                onClicked: settingsPage.face.copyDiagnostics()
            }
            Divider { visible: settingsPage.face.privacyPolicyAvailable }
            ActionTile {
                objectName: "privacyPolicy"
                visible: settingsPage.face.privacyPolicyAvailable
                iconName: "shield"
                label: L10n.privacyPolicyLabel
                onClicked: Navigation.openPrivacyPolicy()
            }
            Divider { visible: settingsPage.face.termsOfUseAvailable }
            ActionTile {
                objectName: "termsOfUse"
                visible: settingsPage.face.termsOfUseAvailable
                iconName: "gavel"
                label: L10n.termsOfUseLabel
                onClicked: Navigation.openTermsOfUse()
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: AppTheme.responsiveSize(8)
            text: L10n.version + " " + AppSettings.versionText
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.fontSizes.bodySmall
            color: AppTheme.withAlpha(AppTheme.onSurface, 0.6)
        }
    }
}
