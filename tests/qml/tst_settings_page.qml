import QtQuick
import QtQuick.Controls
import QtTest
import Quorvel.Pages
import Quorvel.Ui
import Quorvel.L10n

// The settings page over the shell's in-memory settings: every control sends its change, the links
// push their routes, and the diagnostics row copies the recent match's diagnostics.
TestCase {
    id: testCase
    name: "SettingsPage"
    width: 1280
    height: 800
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        SettingsPage {
            anchors.fill: parent
            face: recentMatchSettingsFace
        }
    }

    function find(item, name) {
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found) return found
        }
        if (item.contentItem && item.contentItem !== item) {
            const inContent = find(item.contentItem, name)
            if (inContent) return inContent
        }
        return null
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        waitForRendering(page)
        return page
    }

    function cleanup() {
        AppRouter.replace("Root")
    }

    // The tests after these read English texts.
    function cleanupTestCase() {
        find(makePage(), "language").activated(0)
        tryVerify(() => AppSettings.languageCode === "en", 2000)
        AppRouter.replace("Root")
    }

    function test_eachControlSendsItsChange_data() {
        return [
            { tag: "theme mode light", control: "themeMode1", click: true, read: () => AppSettings.themeMode, value: 1 },
            { tag: "theme mode system", control: "themeMode0", click: true, read: () => AppSettings.themeMode, value: 0 },
            { tag: "palette", control: "palette", index: 4, read: () => AppSettings.themePalette, value: 4 },
            { tag: "language", control: "language", index: 3, read: () => AppSettings.languageCode, value: "de" },
            { tag: "default game config", control: "defaultGameConfig", index: 1,
              read: () => AppSettings.defaultGameConfigMode, value: 1 },
            { tag: "bot speed", control: "botSpeed", index: 4, read: () => AppSettings.botScoringSpeed, value: 4 },
            { tag: "tutorial", control: "showTutorial", click: true, read: () => AppSettings.showTutorial, value: false }
        ]
    }

    function test_eachControlSendsItsChange(data) {
        const page = makePage()
        const control = find(page, data.control)
        verify(control, data.control)
        page.contentY = Math.max(0, Math.min(control.mapToItem(page.contentItem, 0, 0).y - 100,
                                             page.contentHeight - page.height))
        waitForRendering(page)
        if (data.click) mouseClick(control)
        else control.activated(data.index)
        tryVerify(() => data.read() === data.value, 2000, data.tag)
    }

    // The options' texts are made again in the new language; the fields keep showing what is in effect.
    function test_theFieldsShowTheStoredValuesAfterALanguageChange() {
        const page = makePage()
        find(page, "language").activated(0)
        tryVerify(() => AppSettings.languageCode === "en", 2000)
        find(page, "palette").activated(3)
        find(page, "botSpeed").activated(2)
        find(page, "defaultGameConfig").activated(1)
        tryVerify(() => AppSettings.themePalette === 3 && AppSettings.botScoringSpeed === 2
                        && AppSettings.defaultGameConfigMode === 1, 2000)
        compare(find(page, "palette").displayText, "Amber")

        find(page, "language").activated(3)
        tryVerify(() => AppSettings.languageCode === "de", 2000)
        waitForRendering(page)
        verify(L10n.amber !== "Amber", "the texts are German")
        const fields = [
            { name: "palette", index: 3, text: L10n.amber },
            { name: "botSpeed", index: 2, text: L10n.medium },
            { name: "defaultGameConfig", index: 1, text: L10n.lastUsed },
            { name: "language", index: 3, text: "Deutsch" }
        ]
        for (const field of fields) {
            const control = find(page, field.name)
            compare(control.currentIndex, field.index, field.name)
            compare(control.displayText, field.text, field.name)
        }
    }

    // The speed list is the face's: its order and values, labels in the current language, and icons.
    function test_theBotSpeedChoicesComeFromTheFace() {
        const page = makePage()
        const speeds = page.face.botSpeeds
        compare(speeds.map(speed => speed.labelKey).join(" "), "instant fast medium slow snail")
        const control = find(page, "botSpeed")
        compare(control.model.length, speeds.length)
        for (let i = 0; i < speeds.length; ++i) {
            compare(control.model[i], L10n[speeds[i].labelKey], speeds[i].labelKey)
            compare(control.optionAt(i).icon, speeds[i].icon, speeds[i].labelKey)
        }
        control.activated(1)
        tryVerify(() => AppSettings.botScoringSpeed === speeds[1].value, 2000)
        compare(control.currentIndex, 1)
        compare(control.displayText, L10n.fast)
    }

    function test_theLanguageListStartsWithEnglish() {
        const page = makePage()
        const languages = page.face.languages
        compare(languages.length, 22)
        compare(languages[0].code, "en")
        compare(languages.map(l => l.code).slice(1).join(" "),
                "ar bn de es fr hi hu id it ja ko mr pt ro ru ta te tr ur vi zh")
        compare(page.face.languageName("xx"), "XX")
        compare(page.face.languageFlag("xx"), "🌐")
        compare(page.face.languageName("in"), "Bahasa Indonesia")
    }

    function test_linksPushTheirRoutes_data() {
        return [
            { tag: "contact", control: "contact", route: "Contact" },
            { tag: "privacy policy", control: "privacyPolicy", route: "PrivacyPolicy" },
            { tag: "terms of use", control: "termsOfUse", route: "TermsOfUse" }
        ]
    }

    function test_linksPushTheirRoutes(data) {
        const page = makePage()
        page.contentY = page.contentHeight - page.height
        waitForRendering(page)
        const tile = find(page, data.control)
        verify(tile && tile.visible)
        mouseClick(tile)
        compare(AppRouter.currentName, data.route)
    }

    function test_theDiagnosticsRowCopiesTheRecentMatch() {
        const page = makePage()
        page.contentY = page.contentHeight - page.height
        waitForRendering(page)
        const row = find(page, "copyDiagnostics")
        verify(row && row.visible)
        mouseClick(row)
        compare(StatusToast.message, "Match diagnostics copied to clipboard")
    }
}
