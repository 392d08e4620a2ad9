#include <gtest/gtest.h>

#include <QMetaObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QStringList>
#include <functional>
#include <memory>

#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "l10n/l10n.h"
#include "platform/locator/service_locator.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// Where an item sits, by the names of its ancestors: enough to find the text in the QML files.
QString pathOf(const QQuickItem* item) {
  QStringList parts;
  for (const QQuickItem* at = item; at != nullptr && parts.size() < 6; at = at->parentItem()) {
    QString part = at->objectName();
    if (part.isEmpty()) part = QString::fromLatin1(at->metaObject()->className()).section("_QML", 0, 0);
    parts.prepend(part);
  }
  return parts.join('/');
}

// Whether `item`'s box reaches outside what shows of it: the window, or an ancestor that clips.
// Past a Flickable that scrolls a direction, that direction is the scrolling's business.
bool cutByAncestor(const QQuickItem* item) {
  const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  bool across = true;
  bool down = true;
  for (const QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
    if (at->inherits("QQuickFlickable")) {
      across = across && at->property("contentWidth").toReal() <= at->width() + 1;
      down = false;
    }
    if (at->parentItem() != nullptr && !at->clip()) continue;
    const QRectF shown = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    if (across && (box.left() < shown.left() - 1 || box.right() > shown.right() + 1)) return true;
    if (down && (box.top() < shown.top() - 1 || box.bottom() > shown.bottom() + 1)) return true;
  }
  return false;
}

// The shown texts below `root` that lose some of their content: elided, laid out wider or taller
// than their box while nothing clips them on purpose, standing partly outside the window or a
// clipping ancestor, or a button's & taken for a shortcut mark. Fields that scroll as the user
// types are left out; a closed combo box's text does not scroll and counts. A dialog's texts also
// stay inside its `frame`: past it they stand on the dimmed page.
QStringList textsThatDoNotFit(QQuickItem* root, const QQuickItem* frame = nullptr) {
  QStringList found;
  const QRectF framed =
      frame != nullptr
          ? frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())).adjusted(-1, -1, 1, 1)
          : QRectF();
  const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible() || item->opacity() == 0) return;
    const QString text = item->property("text").toString();
    // A button shows a lone & as the underline of its shortcut, not as itself.
    if (item->inherits("QQuickAbstractButton") && QString(text).remove("&&").contains('&'))
      found << QStringLiteral("%1 \"%2\": loses its &").arg(pathOf(item), text);
    const bool label = item->inherits("QQuickText");
    const bool fixedField = item->inherits("QQuickTextInput") && !item->property("autoScroll").toBool();
    if ((label || fixedField) && !text.isEmpty()) {
      const qreal width =
          item->width() - item->property("leftPadding").toReal() - item->property("rightPadding").toReal();
      const qreal height =
          item->height() - item->property("topPadding").toReal() - item->property("bottomPadding").toReal();
      const qreal contentWidth = item->property("contentWidth").toReal();
      const qreal contentHeight = item->property("contentHeight").toReal();
      const bool cutOnPurpose = label && item->clip();
      QString fault;
      if (item->property("truncated").toBool()) {
        fault = "elided";
      } else if (!cutOnPurpose && contentWidth > width + 1) {
        fault = QStringLiteral("%1 wide in %2").arg(contentWidth).arg(width);
      } else if (!cutOnPurpose && contentHeight > height + 1) {
        fault = QStringLiteral("%1 high in %2").arg(contentHeight).arg(height);
      } else if (cutByAncestor(item)) {
        fault = "outside what shows";
      } else if (frame != nullptr &&
                 !framed.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())))) {
        fault = "outside its dialog";
      }
      if (!fault.isEmpty()) found << QStringLiteral("%1 \"%2\": %3").arg(pathOf(item), text, fault);
    }
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(root);
  return found;
}

// Every screen's texts in every language, tutorial steps included, in the 1280x800 window: a
// translation that does not fit its place shows as elided or cut text. The names are short, so
// nothing here elides by design.
class TranslatedTextsFitTest : public testing::AppWindowFixture {
 protected:
  void TearDown() override {
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
    for (const auto& close : closers_) close();
    EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
  }

  // Opens the match of `route` with its tutorial shown.
  template <typename Controller, typename... Events>
  void openMatch(const char* route, const char* pageName, Events&&... events) {
    // Skipping a tutorial turns it off for the next match.
    QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, true));
    ASSERT_TRUE(testing::waitUntil([] { return settings()->property("showTutorial").toBool(); }));
    const auto controller = serviceLocator().get<Controller>();
    closers_.push_back([controller] { controller->close(); });
    (controller->add(std::forward<Events>(events)), ...);
    ASSERT_TRUE(testing::waitUntil([&] { return controller->state().game->status == GameStatus::onGoing; }));
    pushPage(route, QVariant::fromValue(controller), pageName);
    ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialNext") != nullptr; }));
  }
  // The states to measure: a screen's opening, then its tutorial's further steps, then the
  // screen itself once the tutorial is skipped.
  void addMatch(const char* game, std::function<void()> open, int tutorialSteps) {
    states_.emplace_back(QStringLiteral("%1 tutorial, step 1").arg(game), std::move(open));
    for (int step = 2; step <= tutorialSteps; ++step)
      states_.emplace_back(QStringLiteral("%1 tutorial, step %2").arg(game).arg(step),
                           [this] { click("tutorialNext"); });
    states_.emplace_back(QStringLiteral("%1 match").arg(game), [this] {
      click("tutorialSkip");
      ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") == nullptr; }));
    });
  }

  // The window's root item: the pages and the overlay that holds the popups.
  static QQuickItem* windowRoot() {
    QQuickItem* root = window_->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
  }
  // A popup's own item under the overlay: its background, header, content and footer.
  static QQuickItem* popupItem(QObject* popup) {
    auto* content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return content != nullptr ? content->parentItem() : nullptr;
  }

  // Measures `item` in every language, within `item` itself when it is a dialog's box; it must be
  // shown in each.
  void expectFitsInEveryLanguage(const std::function<QQuickItem*()>& item, bool dialog = false) {
    for (const Locale& locale : L10n::supportedLocales()) {
      const QString code = QString::fromStdString(locale.languageCode());
      QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, code));
      ASSERT_TRUE(
          testing::waitUntil([&] { return settings()->property("languageCode").toString() == code; }));
      testing::processEventsFor(50);
      QQuickItem* measured = item();
      ASSERT_TRUE(measured != nullptr && measured->isVisible()) << code.toStdString();
      const QStringList faults = textsThatDoNotFit(measured, dialog ? measured : nullptr);
      EXPECT_TRUE(faults.isEmpty()) << code.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
  }

  std::vector<std::function<void()>> closers_;
  std::vector<std::pair<QString, std::function<void()>>> states_;
};

TEST_F(TranslatedTextsFitTest, EveryLanguageFitsTheSetUpAndMatchScreens) {
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("isLoaded").toBool(); }));
  X01ParticipantsAdded x01Players;
  CricketParticipantAdded cricketPlayers;
  std::vector<IAtcParticipant> atcPlayers;
  for (const char* name : {"Ann", "Bob"}) {
    x01Players.participants.emplace_back(IX01Participant(testing::x01Player(name)));
    cricketPlayers.picked.emplace_back(ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = name})));
    atcPlayers.emplace_back(AtcPlayer(AtcPlayer::Args{.name = name}));
  }
  states_.emplace_back("X01 set-up", [&] { pushPage("X01", QVariant(), "x01SetupScreen"); });
  states_.emplace_back("Cricket set-up", [&] { pushPage("Cricket", QVariant(), "cricketSetupScreen"); });
  states_.emplace_back("Around-the-clock set-up",
                       [&] { pushPage("AroundTheClock", QVariant(), "atcSetupScreen"); });
  addMatch(
      "X01",
      [&] {
        openMatch<X01GameController>("X01Match", "x01MatchPage", x01Players,
                                     X01SettingsChanged{X01GameSettings(
                                         X01GameSettings::Args{.sets = 3, .legs = 3, .doubleOut = true})},
                                     X01MatchStartRequested{});
      },
      6);
  states_.emplace_back("X01 match, dart pad", [&] {
    click("inputTypeKey");
    ASSERT_TRUE(testing::waitUntil([&] { return visible("dart20") != nullptr; }));
  });
  addMatch(
      "Cricket",
      [&] {
        openMatch<CricketGameController>(
            "CricketMatch", "cricketMatchPage", cricketPlayers,
            CricketSettingsChanged{CricketGameSettings(CricketGameSettings::Args{.sets = 3, .legs = 3})},
            CricketMatchStartRequested{});
      },
      5);
  addMatch(
      "Around-the-clock",
      [&] {
        openMatch<AtcGameController>(
            "AtcMatch", "atcMatchPage", AtcParticipantsSet{atcPlayers},
            AtcSettingsChanged{AtcGameSettings(AtcGameSettings::Args{.sets = 3, .legs = 3})},
            AtcMatchStartRequested{});
      },
      4);

  for (const auto& [state, reach] : states_) {
    SCOPED_TRACE(state.toStdString());
    reach();
    if (HasFatalFailure()) return;
    expectFitsInEveryLanguage(windowRoot);
    if (HasFatalFailure()) return;
  }
}

// The dialogs a user meets, each opened as the app opens it (from its page, face or the router) and
// measured over its own items in every language. A won one-player X01 match passes its questions
// on the way; the remove-selected question, which no page opens yet, stands over the window alone.
TEST_F(TranslatedTextsFitTest, EveryLanguageFitsTheDialogs) {
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("isLoaded").toBool(); }));
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  closers_.push_back([] { QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, true)); });
  ASSERT_TRUE(testing::waitUntil([] { return !settings()->property("showTutorial").toBool(); }));

  QPointer<QQuickItem> dialog;
  QPointer<QObject> popup;
  QObject* match = nullptr;
  // A dialog over the window is measured in its box.
  const auto boxOf = [](QQuickItem* frame) {
    return frame ? itemsNamed(frame, "dialogBox").value(0) : nullptr;
  };
  const auto pageDialog = [&](const char* name) {
    QQuickItem* frame = page_->findChild<QQuickItem*>(name);
    ASSERT_TRUE(testing::waitUntil([&] { return frame && frame->isVisible(); })) << name;
    dialog = boxOf(frame);
  };
  const auto routerDialog = [&](const char* type) {
    QQuickItem* frame = nullptr;
    ASSERT_TRUE(testing::waitUntil([&] {
      return (frame = testing::shownOfType(windowRoot(), type)) != nullptr;
    })) << type;
    dialog = boxOf(frame);
  };
  const auto visit = [&](int points) {
    ASSERT_TRUE(testing::waitUntil([&] { return !match->property("locked").toBool(); }));
    // Each digit builds on the number the controller has taken.
    for (int typed = 0; const QChar digit : QString::number(points)) {
      typed = typed * 10 + digit.digitValue();
      QMetaObject::invokeMethod(match, "enterTypedDigit", Q_ARG(int, digit.digitValue()));
      ASSERT_TRUE(testing::waitUntil([&] { return match->property("typedNumber").toInt() == typed; }));
    }
    QMetaObject::invokeMethod(match, "submitTypedVisit");
  };
  const auto router = [](const char* method, const QString& dialogName = {}) {
    if (dialogName.isEmpty()) {
      bool done = false;
      QMetaObject::invokeMethod(AppWindowFixture::router(), method, Q_RETURN_ARG(bool, done),
                                Q_ARG(QVariant, QVariant()));
      return done;
    }
    int id = 0;
    QMetaObject::invokeMethod(AppWindowFixture::router(), method, Q_RETURN_ARG(int, id),
                              Q_ARG(QString, dialogName), Q_ARG(QVariant, QVariant()),
                              Q_ARG(QJSValue, QJSValue()));
    return id > 0;
  };
  // The participants screen's dialogs are popups it makes and opens itself, and that go once closed.
  const auto cancelPopup = [&] {
    if (popup) QMetaObject::invokeMethod(popup->property("face").value<QObject*>(), "cancel");
    ASSERT_TRUE(testing::waitUntil([&] { return popup == nullptr; }));
  };
  const auto participantsDialog = [&](int tab, int row, const char* name) {
    cancelPopup();
    QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, tab), Q_ARG(QVariant, row));
    ASSERT_TRUE(testing::waitUntil([&] {
      popup = page_->findChild<QObject*>(name);
      return popup && popup->property("opened").toBool();
    })) << name;
    dialog = popupItem(popup);
  };
  std::unique_ptr<QObject> removeSelected;

  const std::pair<const char*, std::function<void()>> states[] = {
      {"X01 leave question",
       [&] {
         const auto controller = serviceLocator().get<X01GameController>();
         closers_.push_back([controller] { controller->close(); });
         X01ParticipantsAdded ann;
         ann.participants.emplace_back(IX01Participant(testing::x01Player("Ann")));
         controller->add(std::move(ann));
         controller->add(X01SettingsChanged{
             X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 101})});
         controller->add(X01MatchStartRequested{});
         ASSERT_TRUE(
             testing::waitUntil([&] { return controller->state().game->status == GameStatus::onGoing; }));
         pushPage("X01Match", QVariant::fromValue(controller), "x01MatchPage");
         match = page_->property("match").value<QObject*>();
         ASSERT_TRUE(router("pop"));
         routerDialog("LeaveGameDialog");
       }},
      {"X01 darts-at-double question",
       [&] {
         QMetaObject::invokeMethod(dialog->parentItem()->property("request").value<QObject*>(), "stay");
         visit(61);
         pageDialog("atDoubleDialog");
       }},
      {"X01 checkout question",
       [&] {
         click("atDouble0");
         visit(40);
         pageDialog("checkoutDialog");
       }},
      {"X01 match won",
       [&] {
         click("checkoutOnDouble1");
         click("checkoutDarts1");
         click("checkoutConfirm");
         pageDialog("finishedDialog");
         ASSERT_TRUE(testing::waitUntil([&] { return match->property("saved").toBool(); }));
       }},
      // As the page shows it when the save-failed notice comes.
      {"X01 match won, not saved", [&] { page_->setProperty("saveFailed", true); }},
      {"Remove-selected question",
       [&] {
         QQmlComponent component(engine_,
                                 QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Game/RemoveSelectedDialog.qml")));
         removeSelected.reset(component.create());
         auto* frame = qobject_cast<QQuickItem*>(removeSelected.get());
         ASSERT_NE(frame, nullptr) << component.errorString().toStdString();
         frame->setParentItem(window_->contentItem());
         frame->setSize(window_->contentItem()->size());
         frame->setZ(10000);
         dialog = boxOf(frame);
       }},
      {"New player dialog",
       [&] {
         removeSelected.reset();
         pushPage("Participants", QVariant(), "participantsScreen");
         participantsDialog(0, -1, "playerDialog");
       }},
      {"Edit player dialog",
       [&] {
         // Earlier tests of the process may have stored players of their own.
         auto* players = qobject_cast<QAbstractItemModel*>(
             page_->property("participants").value<QObject*>()->property("playersTable").value<QObject*>());
         const int before = players->rowCount();
         QObject* face = popup->property("face").value<QObject*>();
         QMetaObject::invokeMethod(face, "setName", Q_ARG(QString, "Ann"));
         QMetaObject::invokeMethod(face, "submit");
         ASSERT_TRUE(testing::waitUntil([&] { return popup == nullptr; }));
         ASSERT_TRUE(testing::waitUntil([&] { return players->rowCount() == before + 1; }));
         participantsDialog(0, 0, "playerDialog");
       }},
      {"New team dialog, nobody added",
       [&] {
         participantsDialog(1, -1, "teamDialog");
         QMetaObject::invokeMethod(popup->property("face").value<QObject*>(), "shuffleMembers");
       }},
      {"New team dialog, no player found",
       [&] {
         QQuickItem* search = itemsNamed(dialog, "memberSearchField").value(0);
         ASSERT_NE(search, nullptr);
         search->setProperty("text", "zz");
         QMetaObject::invokeMethod(search, "textEdited");
         ASSERT_TRUE(
             testing::waitUntil([&] { return itemsNamed(dialog, "suggestions").value(0)->isVisible(); }));
       }},
      {"Delete players question",
       [&] {
         cancelPopup();
         // What the face raises once it has looked up the teams that go with the players, one of
         // them unreadable.
         QMetaObject::invokeMethod(page_->property("participants").value<QObject*>(),
                                   "deleteConfirmationNeeded", Q_ARG(int, 0), Q_ARG(int, 2),
                                   Q_ARG(QStringList, QStringList{"Ann & Bob"}), Q_ARG(int, 1));
         popup = page_->findChild<QObject*>("removeParticipantsDialog");
         ASSERT_TRUE(testing::waitUntil([&] { return popup->property("opened").toBool(); }));
         dialog = popupItem(popup);
       }},
      {"Store-missing notice",
       [&] {
         QMetaObject::invokeMethod(popup, "close");
         popup = nullptr;
         ASSERT_TRUE(router("openDialog", "StoreMissingDialog"));
         routerDialog("StoreMissingDialog");
       }},
      {"Upgrade prompt",
       [&] {
         ASSERT_TRUE(router("pop"));
         ASSERT_TRUE(router("openDialog", "UpgradeDialog"));
         routerDialog("UpgradeDialog");
         closers_.push_back([router] { router("pop"); });
       }},
  };
  for (const auto& [state, reach] : states) {
    SCOPED_TRACE(state);
    reach();
    if (HasFatalFailure()) return;
    expectFitsInEveryLanguage([&] { return dialog.data(); }, true);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qv
