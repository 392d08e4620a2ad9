/*
 * Drives the app's QML window through its router and settings singletons and checks what shows:
 * pages, the drawer, dialogs, the mirrored layout and buttons in reach. The tests share one
 * window, router and settings, so what one test leaves open or changed is what the next one finds;
 * tests that switch the language end on English for that reason. A step is a method invoked by
 * name or a simulated key or mouse event, followed by a poll until a property or item reaches the
 * wanted state, because pages and popups appear only after further turns of the event loop.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <memory>

#include "app/routing/app_routes.h"
#include "config/app_config.h"
#include "platform/router/route_stack_model.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/quick_items.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The whole app in a window, as a new user starts it.
class AppWindowTest : public testing::AppWindowFixture {
 protected:
  // Finds a page by the name its root item carries, so "Settings" is looked up as "page:Settings".
  // The result is null while no such page exists, and a page that exists may still be hidden,
  // which is why callers poll for both.
  static QQuickItem* page(const QString& route) {
    const auto pages = itemsNamed(window_->contentItem(), QStringLiteral("page:") + route);
    return pages.isEmpty() ? nullptr : pages.first();
  }
  // Pushes the route on a fresh home page and waits until its page shows.
  static bool showPage(const QString& route) {
    goHome();
    int id = 0;
    // The method is looked up by name and argument types at run time: a changed parameter list
    // still compiles and shows up here only as a page that never appears. The returned id is not
    // looked at, as the wait below decides.
    QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id), Q_ARG(QString, route),
                              Q_ARG(QVariant, QVariant()), Q_ARG(QJSValue, QJSValue()));
    return testing::waitUntil([&] { return page(route) != nullptr && page(route)->isVisible(); });
  }
  // Several items may carry the same name, so hidden ones are passed over. isVisible() also takes
  // hidden parents into account, but not whether the item is scrolled out of view or covered.
  static QQuickItem* visibleChild(QQuickItem* root, const QString& name) {
    for (QQuickItem* item : itemsNamed(root, name)) {
      if (item->isVisible()) return item;
    }
    return nullptr;
  }
};

TEST_F(AppWindowTest, StartsOnTheHomePageAndEveryRouteOpensAFramedPage) {
  // Checked before anything else, so that a failed start is reported with the shell's own error
  // text and not as a page that timed out.
  ASSERT_TRUE(singleton("Quorvel.Shell", "AppShell")->property("started").toBool())
      << singleton("Quorvel.Shell", "AppShell")->property("startupError").toString().toStdString();
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("isLoaded").toBool(); }));
  // The expected version is written out here, so it has to change together with the app's version.
  EXPECT_EQ(settings()->property("versionText").toString(), "1.0.24");

  ASSERT_TRUE(testing::waitUntil([] { return page("Root") != nullptr; }));
  EXPECT_EQ(itemsNamed(page("Root"), "homeCard").size(), 5);

  // Walks the app's own route table, so a newly added route is tested without a change here,
  // provided its page is named "page:" plus the route name.
  for (const RouteDefinition& route : appRouterConfig().routes) {
    // Match pages below a setup page take its controller and ask before they go: see the last test.
    if (route.name == "X01Match" || route.name == "CricketMatch" || route.name == "AtcMatch") continue;
    SCOPED_TRACE(route.name.toStdString());
    goHome();
    // Root is not pushed: goHome() already shows it, and the wait below then checks it like the
    // others.
    if (route.name != "Root") {
      // Starts at -1 so that a call that never reached the router fails the check for a positive
      // id.
      int id = -1;
      QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id), Q_ARG(QString, route.name),
                                Q_ARG(QVariant, QVariant()), Q_ARG(QJSValue, QJSValue()));
      ASSERT_GT(id, 0);
    }
    ASSERT_TRUE(
        testing::waitUntil([&] { return page(route.name) != nullptr && page(route.name)->isVisible(); }));
  }
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

TEST_F(AppWindowTest, TheMenuButtonOpensTheDrawer) {
  goHome();
  ASSERT_TRUE(testing::waitUntil([] { return page("Root") != nullptr && page("Root")->isVisible(); }));
  QQuickItem* menu = visibleChild(page("Root"), "menuButton");
  ASSERT_NE(menu, nullptr);
  // Emits the button's signal directly, without a pointer event, so this covers the link from
  // button to drawer but not whether the button can be hit.
  QMetaObject::invokeMethod(menu, "clicked");
  QObject* drawer = page("Root")->findChild<QObject*>("appDrawer");
  ASSERT_NE(drawer, nullptr);
  EXPECT_TRUE(testing::waitUntil([&] { return drawer->property("opened").toBool(); }));
  QMetaObject::invokeMethod(drawer, "close");
  // A popup stays visible while its exit transition runs, so waiting for visible to turn false
  // means the drawer is completely gone before the test ends.
  EXPECT_TRUE(testing::waitUntil([&] { return !drawer->property("visible").toBool(); }));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

TEST_F(AppWindowTest, EverySharedComponentAndDialogBuildsWithoutErrors) {
  const char* components[] = {"Components/BotThrowingOverlay",  "Components/ClearSearchButton",
                              "Components/DropdownField",       "Components/GradientButton",
                              "Components/IconTextButton",      "Components/ModalDialogFrame",
                              "Components/MultiSelectDropdown", "Components/NumberStepperField",
                              "Components/StatusToastView",     "Components/TeamPlayerPlaceholder",
                              "Game/LeaveGameDialog",           "qml/dialogs/PalettePickerSheet",
                              "qml/dialogs/UpgradeDialog",      "qml/dialogs/StoreMissingDialog",
                              "Game/RemoveSelectedDialog",      "Game/TeamPlayerSelector",
                              "Game/ParticipantsPager",         "Game/GameTutorialOverlay",
                              "Game/DartPadMultiplierButton",   "Components/ModalScope",
                              "Components/FocusRing",           "Components/IconKey"};
  for (const char* name : components) {
    SCOPED_TRACE(name);
    // Each entry is a path below the QML module's resource root without its suffix:
    // "Game/LeaveGameDialog" becomes "qrc:/qt/qml/Quorvel/Game/LeaveGameDialog.qml".
    QQmlComponent component(engine_, QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/%1.qml").arg(name)));
    // create() returns null when the file does not compile or a required property is not set. The
    // object is declared after its component and so is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
  }
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

TEST_F(AppWindowTest, RightToLeftLanguagesMirrorTheWindow) {
  goHome();
  ASSERT_TRUE(testing::waitUntil([] { return page("Root") != nullptr && page("Root")->isVisible(); }));
  // Right-to-left and left-to-right languages alternate, so each step has to flip the direction of
  // a window that is already open. English comes last, which leaves the shared settings in
  // English.
  const std::pair<QString, bool> cases[] = {{"ar", true}, {"de", false}, {"ur", true}, {"en", false}};
  for (const auto& [language, mirrored] : cases) {
    SCOPED_TRACE(language.toStdString());
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, language));
    ASSERT_TRUE(
        testing::waitUntil([&] { return settings()->property("languageCode").toString() == language; }));
    // The language code can change before the layout has followed it, so the positions are read
    // after a short pause.
    testing::processEventsFor(100);
    // The first two shortcut cards share a row: the first stands on the reading side.
    const auto cards = itemsNamed(page("Root"), "homeCard");
    ASSERT_GE(cards.size(), 2);
    // Scene coordinates grow to the right in either direction of reading. In Arabic the first card
    // stands on the right, so first > second is true and equals mirrored; in German it is false.
    const qreal first = cards[0]->mapToScene({0, 0}).x();
    const qreal second = cards[1]->mapToScene({0, 0}).x();
    EXPECT_EQ(first > second, mirrored);
    // The drawer comes from the menu button's side, and back points the way the page reads from.
    QObject* drawer = page("Root")->findChild<QObject*>("appDrawer");
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->property("edge").toInt(), mirrored ? Qt::LeftEdge : Qt::RightEdge);
    // Pushed directly and not through showPage(), which would go home first; the window is on the
    // home page already.
    int id = -1;
    QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id),
                              Q_ARG(QString, QStringLiteral("Settings")), Q_ARG(QVariant, QVariant()),
                              Q_ARG(QJSValue, QJSValue()));
    ASSERT_TRUE(
        testing::waitUntil([] { return page("Settings") != nullptr && page("Settings")->isVisible(); }));
    QQuickItem* back = visibleChild(page("Settings"), "backButton");
    ASSERT_NE(back, nullptr);
    // One icon, drawn mirrored where the window mirrors.
    QQuickItem* backIcon = testing::shownOfType(back, "AppIcon");
    ASSERT_NE(backIcon, nullptr);
    // The icon's name must stay the same in both directions. Swapping in a right-pointing icon
    // while also mirroring it would turn the arrow the wrong way again.
    EXPECT_EQ(backIcon->property("name").toString(), "chevronLeft");
    EXPECT_EQ(backIcon->property("mirrored").toBool(), mirrored);
    goHome();
    ASSERT_TRUE(testing::waitUntil([] { return page("Root") != nullptr && page("Root")->isVisible(); }));
  }
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

// The settings' list of languages names each in its own words, most in Latin letters: in Arabic
// as in English each name is drawn beside its flag, not at the list's far side.
TEST_F(AppWindowTest, EveryLanguagesNameSitsBesideItsFlag) {
  // The names are checked in the rendered picture, so the window gets a fixed size and does not
  // depend on what an earlier test left.
  window_->resize(1280, 800);
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    const QString language = mirrored ? "ar" : "en";
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, language));
    ASSERT_TRUE(
        testing::waitUntil([&] { return settings()->property("languageCode").toString() == language; }));
    ASSERT_TRUE(showPage(QStringLiteral("Settings")));
    QQuickItem* dropdown = visibleChild(page("Settings"), "language");
    ASSERT_NE(dropdown, nullptr);
    // The popup is a QObject and not an item in the page's item tree, so it is reached through the
    // dropdown's property.
    QObject* popup = dropdown->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    // opened turns true only when the enter transition has ended, so the grabbed picture does not
    // show a half-open list.
    ASSERT_TRUE(testing::waitUntil([&] { return popup->property("opened").toBool(); }));
    auto* list = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(list, nullptr);
    // Lives outside the lambda so that the failure message can print the last reading taken.
    testing::StartSideReading reading;
    EXPECT_TRUE(testing::waitUntil([&] {
      // Only names that lie wholly inside the list's visible area are read, since a row that is
      // cut off or scrolled away is not fully in the grabbed picture.
      const QRectF shownPart = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
      QList<QQuickItem*> names;
      for (QQuickItem* name : itemsNamed(list, "optionLabel")) {
        if (name->isVisible() &&
            shownPart.contains(name->mapRectToScene(QRectF(0, 0, name->width(), name->height()))))
          names << name;
      }
      reading =
          testing::readBesideAvatars(window_->grabWindow(), names, mirrored, 24, QStringLiteral("flag"));
      // At least four names must have been found, otherwise an empty list would pass with nothing
      // out of place.
      return names.size() > 3 && reading.off.isEmpty();
    })) << reading.texts.join(", ").toStdString()
        << ": " << reading.off.join("; ").toStdString();
    if (mirrored) screenshot("settings-languages-ar.png", 800);
    QMetaObject::invokeMethod(popup, "close");
    ASSERT_TRUE(testing::waitUntil([&] { return !popup->property("visible").toBool(); }));
  }
  // The loop ends in Arabic, so English is set again for the tests that follow.
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  goHome();
}

TEST_F(AppWindowTest, ThePaletteSheetIsModalAndEscapeClosesIt) {
  goHome();
  ASSERT_TRUE(testing::waitUntil([] { return page("Root") != nullptr && page("Root")->isVisible(); }));
  window_->requestActivate();
  // requestActivate() only asks the window system for focus, so the test waits until the window
  // has it before it sends keys.
  ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  // The depth counts dialogs as well as pages: 1 is the home page alone, 2 is the home page with
  // the sheet over it.
  const auto depth = [] { return router()->property("depth").toInt(); };
  const auto openSheet = [&] {
    int id = 0;
    QMetaObject::invokeMethod(router(), "openDialog", Q_RETURN_ARG(int, id),
                              Q_ARG(QString, "PalettePickerSheet"), Q_ARG(QVariant, QVariant()),
                              Q_ARG(QJSValue, QJSValue()));
    return testing::waitUntil([&] { return depth() == 2; });
  };
  QQuickItem* menu = visibleChild(page("Root"), "menuButton");
  ASSERT_NE(menu, nullptr);
  menu->setProperty("hoverEnabled", true);  // off by default on the offscreen platform
  // The drawer is made once the window has shown its first frame.
  QObject* drawer = nullptr;
  ASSERT_TRUE(testing::waitUntil(
      [&] { return (drawer = page("Root")->findChild<QObject*>("appDrawer")) != nullptr; }));
  // The middle of the button in window coordinates, which is what the simulated mouse events take.
  const QPoint onMenu = menu->mapToScene(QPointF(menu->width() / 2, menu->height() / 2)).toPoint();
  // The pointer's resting place, far enough from the button that it no longer hovers.
  const QPoint aside = onMenu - QPoint(200, 0);

  ASSERT_TRUE(openSheet());
  QTest::keyClick(window_, Qt::Key_Escape);
  EXPECT_TRUE(testing::waitUntil([&] { return depth() == 1; }));

  // Without a sheet the pointer lights the menu button up; behind an open one it neither lights it
  // up nor opens the drawer, and the tap outside only closes the sheet.
  QTest::mouseMove(window_, onMenu);
  EXPECT_TRUE(testing::waitUntil([&] { return menu->property("hovered").toBool(); }));
  // The pointer has to leave the button before the sheet opens. If hovered were still true from
  // the step above, the check behind the sheet would say nothing about the sheet.
  QTest::mouseMove(window_, aside);
  ASSERT_TRUE(testing::waitUntil([&] { return !menu->property("hovered").toBool(); }));
  ASSERT_TRUE(openSheet());
  QTest::mouseMove(window_, onMenu);
  // There is no change to wait for when nothing should happen, so the events get 200 ms in which a
  // wrong hover would show.
  testing::processEventsFor(200);
  EXPECT_FALSE(menu->property("hovered").toBool());
  QTest::mouseClick(window_, Qt::LeftButton, {}, onMenu);
  EXPECT_TRUE(testing::waitUntil([&] { return depth() == 1; }));
  // The sheet closing does not prove that the click stopped there; the pause gives a drawer opened
  // by the same click time to become visible.
  testing::processEventsFor(300);
  EXPECT_FALSE(drawer->property("visible").toBool());
  EXPECT_EQ(router()->property("currentName").toString(), "Root");
  QTest::mouseMove(window_, aside);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

// The contact form's submit button can be reached: whole in view at 1280x800, and at the end of the
// scrolled form on a lower window.
TEST_F(AppWindowTest, TheContactFormsSubmitButtonIsInReach) {
  // At a height of 800 the button must be in view without scrolling; at 520 the form is first
  // scrolled to its end.
  const struct {
    int height;
    bool scrolled;
  } cases[] = {{800, false}, {520, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    window_->resize(1280, c.height);
    ASSERT_TRUE(showPage(QStringLiteral("Contact")));
    QQuickItem* form = visibleChild(page("Contact"), "contactPage");
    ASSERT_NE(form, nullptr);
    QQuickItem* submit = visibleChild(form, "submit");
    ASSERT_NE(submit, nullptr);
    const auto whole = [&] {
      // Set again at each poll, because contentHeight may still change while the page is laid out.
      // With a content height of 700 and a form 460 high, contentY becomes 240, the position that
      // shows the form's end.
      if (c.scrolled)
        form->setProperty("contentY", form->property("contentHeight").toReal() - form->height());
      // Mapping into the form includes its scroll position, so the box is where the button appears
      // within the visible area.
      const QRectF box = submit->mapRectToItem(form, QRectF(0, 0, submit->width(), submit->height()));
      return QRectF(0, 0, form->width(), form->height()).contains(box);
    };
    EXPECT_TRUE(testing::waitUntil(whole))
        << submit->mapToItem(form, QPointF(0, submit->height())).y() << " > " << form->height() << " content "
        << form->property("contentHeight").toReal() << " y " << form->property("contentY").toReal();
  }
  // The window stays 520 high after the loop, so a later test that depends on the size has to set
  // it itself.
  goHome();
}

// A build without the addresses (the default) says on each page what is missing, not only its title.
TEST_F(AppWindowTest, PagesWithoutTheirAddressSaySo) {
  for (const auto& [route, address] : {std::pair{"PrivacyPolicy", config::kPrivacyPolicyUrl},
                                       std::pair{"TermsOfUse", config::kTermsOfUseUrl}}) {
    SCOPED_TRACE(route);
    // A first character other than the terminating zero means the address is set; that page then
    // has no missing address to report and is skipped.
    if (*address) continue;
    ASSERT_TRUE(showPage(QString::fromLatin1(route)));
    QQuickItem* note = visibleChild(page(QString::fromLatin1(route)), "placeholderNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), "This document is not available in this build of the app.");
  }
  // Either a DSN or a support address is enough to skip this part, so the note and the disabled
  // button are expected only when both are empty.
  if (!*config::kFeedbackDsn && !*config::kSupportEmail) {
    ASSERT_TRUE(showPage(QStringLiteral("Contact")));
    QQuickItem* intro = visibleChild(page("Contact"), "contactIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->property("text").toString(), "Sending messages is not set up in this build of the app.");
    QQuickItem* submit = visibleChild(page("Contact"), "submit");
    ASSERT_NE(submit, nullptr);
    EXPECT_FALSE(submit->isEnabled());
  }
  goHome();
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the settings
// page in light and dark mode and the contact form as PNG files.
TEST_F(AppWindowTest, PageScreenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  window_->resize(1280, 800);
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("isLoaded").toBool(); }));
  for (const auto& [mode, name] : {std::pair{1, "settings-light.png"}, std::pair{2, "settings-dark.png"}}) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, mode));
    ASSERT_TRUE(showPage(QStringLiteral("Settings")));
    screenshot(name, 1500);
  }
  // The loop above ends in mode 2, so mode 1 is set again to take the contact form in light mode.
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  ASSERT_TRUE(showPage(QStringLiteral("Contact")));
  screenshot("contact.png", 1500);
  goHome();
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the home
// page and the open drawer in light and dark mode as PNG files. With QUORVEL_SCREENSHOT_LANGUAGES
// ("de ar"), it writes the home page in each of those languages instead (home-de.png, ...).
TEST_F(AppWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  window_->resize(1280, 800);
  goHome();
  // Empty parts are dropped, so an unset variable gives an empty list and the test goes on to the
  // light and dark pictures below.
  const QStringList languages =
      qEnvironmentVariable("QUORVEL_SCREENSHOT_LANGUAGES").split(' ', Qt::SkipEmptyParts);
  if (!languages.isEmpty()) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
    for (const QString& language : languages) {
      QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, language));
      EXPECT_TRUE(
          testing::waitUntil([&] { return settings()->property("languageCode").toString() == language; }));
      // A finished picture has no property to poll, so fixed pauses let the layout and transitions
      // come to rest before each grab.
      testing::processEventsFor(800);
      EXPECT_TRUE(
          window_->grabWindow().save(QDir(directory).filePath(QStringLiteral("home-%1.png").arg(language))));
      // The open drawer is written for each language too, as drawer-de.png next to home-de.png.
      QObject* drawer = page("Root")->findChild<QObject*>("appDrawer");
      QMetaObject::invokeMethod(drawer, "open");
      testing::processEventsFor(800);
      EXPECT_TRUE(window_->grabWindow().save(
          QDir(directory).filePath(QStringLiteral("drawer-%1.png").arg(language))));
      // Closed and given time to disappear, so that it does not show in the next language's home
      // picture.
      QMetaObject::invokeMethod(drawer, "close");
      testing::processEventsFor(600);
    }
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
    testing::processEventsFor(400);
    return;
  }
  for (const auto& [mode, name] : {std::pair{1, "light"}, std::pair{2, "dark"}}) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, mode));
    testing::processEventsFor(800);
    EXPECT_TRUE(
        window_->grabWindow().save(QDir(directory).filePath(QStringLiteral("home-%1.png").arg(name))));
    QMetaObject::invokeMethod(visibleChild(page("Root"), "menuButton"), "clicked");
    testing::processEventsFor(800);
    EXPECT_TRUE(
        window_->grabWindow().save(QDir(directory).filePath(QStringLiteral("drawer-%1.png").arg(name))));
    QMetaObject::invokeMethod(page("Root")->findChild<QObject*>("appDrawer"), "close");
    testing::processEventsFor(600);
  }
}

// Last: the page it leaves behind cannot be left.
TEST_F(AppWindowTest, AnX01MatchWithoutItsControllerIsEmptyAndAsksBeforeItGoes) {
  int id = 0;
  // The extra value is a string where the match page expects its controller; the route must still
  // open and become the current one.
  QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id), Q_ARG(QString, "X01Match"),
                            Q_ARG(QVariant, QVariant(QStringLiteral("not a controller"))),
                            Q_ARG(QJSValue, QJSValue()));
  ASSERT_TRUE(
      testing::waitUntil([] { return page("X01Match") != nullptr && page("X01Match")->isVisible(); }));
  EXPECT_EQ(router()->property("currentName").toString(), "X01Match");

  // Asks to leave the match, which must bring up the dialog and not the home page.
  go("Root");
  const auto dialogOnTop = [] {
    // The stack model is indexed from 0, so the top entry is at depth - 1: with a depth of 3 it is
    // entry 2.
    const QVariantMap top = qobject_cast<RouteStackModel*>(router()->property("stack").value<QObject*>())
                                ->get(router()->property("depth").toInt() - 1);
    return top.value("dialog").toBool() && top.value("name").toString() == "LeaveGameDialog";
  };
  ASSERT_TRUE(testing::waitUntil(dialogOnTop));
  // The open dialog does not count as the current page, so the name shows that the match is still
  // there beneath it.
  EXPECT_EQ(router()->property("currentName").toString(), "X01Match");
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
