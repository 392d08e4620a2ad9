#include <gtest/gtest.h>

#include <QMetaObject>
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
// than their box while nothing clips them on purpose, or standing partly outside the window or a
// clipping ancestor. Fields that scroll as the user types are left out; a closed combo box's text
// does not scroll and counts.
QStringList textsThatDoNotFit(QQuickItem* root) {
  QStringList found;
  const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible() || item->opacity() == 0) return;
    const QString text = item->property("text").toString();
    const bool label = item->inherits("QQuickText");
    const bool fixedField = item->inherits("QQuickTextInput") && !item->property("autoScroll").toBool();
    if ((label || fixedField) && !text.isEmpty()) {
      const qreal width = item->width() - item->property("leftPadding").toReal() - item->property("rightPadding").toReal();
      const qreal height = item->height() - item->property("topPadding").toReal() - item->property("bottomPadding").toReal();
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
      states_.emplace_back(QStringLiteral("%1 tutorial, step %2").arg(game).arg(step), [this] { click("tutorialNext"); });
    states_.emplace_back(QStringLiteral("%1 match").arg(game), [this] {
      click("tutorialSkip");
      ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") == nullptr; }));
    });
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
  states_.emplace_back("Around-the-clock set-up", [&] { pushPage("AroundTheClock", QVariant(), "atcSetupScreen"); });
  addMatch(
      "X01",
      [&] {
        openMatch<X01GameController>(
            "X01Match", "x01MatchPage", x01Players,
            X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.sets = 3, .legs = 3, .doubleOut = true})},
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
        openMatch<AtcGameController>("AtcMatch", "atcMatchPage", AtcParticipantsSet{atcPlayers},
                                     AtcSettingsChanged{AtcGameSettings(AtcGameSettings::Args{.sets = 3, .legs = 3})},
                                     AtcMatchStartRequested{});
      },
      4);

  QQuickItem* root = window_->contentItem();
  while (root->parentItem()) root = root->parentItem();
  for (const auto& [state, reach] : states_) {
    SCOPED_TRACE(state.toStdString());
    reach();
    if (HasFatalFailure()) return;
    for (const Locale& locale : L10n::supportedLocales()) {
      const QString code = QString::fromStdString(locale.languageCode());
      QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, code));
      ASSERT_TRUE(testing::waitUntil([&] { return settings()->property("languageCode").toString() == code; }));
      testing::processEventsFor(50);
      const QStringList faults = textsThatDoNotFit(root);
      EXPECT_TRUE(faults.isEmpty()) << code.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
  }
}

}  // namespace
}  // namespace qv
