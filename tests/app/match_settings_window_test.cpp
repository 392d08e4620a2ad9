#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQuickItem>
#include <QTest>
#include <string>
#include <vector>

#include "engines/controllers/atc_game_controller.h"
#include "engines/match/match_flow.h"
#include "engines/x01/x01_game_rules.h"
#include "screens/game/atc_match_face.h"
#include "screens/game/x01_match_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/running_matches.h"

namespace qv {
namespace {

using testing::itemsNamed;

AtcPlayer atcPlayer(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

// The settings page opened from a running match, in the whole app's window: what is changed there
// shows on the match when the user goes back, and the match itself is left as it was.
class MatchSettingsWindowTest : public testing::MatchWindowFixture<AtcGameController, AtcMatchFace> {
 protected:
  // The shown item of the window (page bar included) named `name`.
  QQuickItem* inWindow(const QString& name) const {
    for (QQuickItem* item : itemsNamed(window_->contentItem(), name)) {
      if (item->isVisible() && item->width() > 0) return item;
    }
    return nullptr;
  }
  QStringList cardTexts(const char* name) const {
    QStringList texts;
    for (QQuickItem* item : itemsNamed(page_, name)) {
      if (item->isVisible()) texts << item->property("text").toString();
    }
    return texts;
  }
};

TEST_F(MatchSettingsWindowTest, ChangesMadeFromAMatchShowOnItWhenTheUserGoesBackAndLeaveItAsItWas) {
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  ASSERT_NO_FATAL_FAILURE(startMatch(
      "AtcMatch", "atcMatchPage",
      AtcParticipantsSet{std::vector<IAtcParticipant>{atcPlayer("Ann Marie Lee"), atcPlayer("Bob")}},
      AtcSettingsChanged{AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1})},
      AtcMatchStartRequested{}));
  skipTutorial();
  // The cards' initials follow the app's one rule: first and last word.
  EXPECT_EQ(cardTexts("cardInitials"), QStringList({"AL", "BO"}));
  click("hitKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->padSlots() == QVariantList({1, -1, -1}); }));

  QQuickItem* matchPage = page_;
  AtcMatchFace* matchFace = face_;
  const AtcGame before = face_->game();
  QQuickItem* card = itemsNamed(page_, "participantCard").value(1)->parentItem();
  const QColor lightCard = card->property("color").value<QColor>();
  const QString englishUndo = visible("atcUndoKey")->property("label").toString();

  QQuickItem* gear = inWindow("settingsButton");
  ASSERT_NE(gear, nullptr);
  QMetaObject::invokeMethod(gear, "clicked");
  ASSERT_TRUE(testing::waitUntil([&] { return inWindow("page:AtcMatchSettings") != nullptr; }));
  page_ = inWindow("page:AtcMatchSettings");
  ASSERT_NE(visible("language"), nullptr) << "the settings page";
  EXPECT_NE(inWindow("backButton"), nullptr);
  screenshot("match-settings.png");

  click("themeMode2");
  QMetaObject::invokeMethod(visible("botSpeed"), "activated",
                            Q_ARG(int, int(BotScoringAnimationSpeed::snail)));
  QMetaObject::invokeMethod(visible("language"), "activated", Q_ARG(int, 3));  // Deutsch
  ASSERT_TRUE(testing::waitUntil([&] { return settings()->property("languageCode").toString() == "de"; }));

  QMetaObject::invokeMethod(inWindow("backButton"), "clicked");
  ASSERT_TRUE(testing::waitUntil([&] { return inWindow("page:AtcMatchSettings") == nullptr; }));
  page_ = matchPage;
  ASSERT_TRUE(testing::waitUntil([&] { return matchPage->isVisible(); }));

  // The same page over the same match, the visit in progress kept.
  EXPECT_EQ(page_->property("match").value<AtcMatchFace*>(), matchFace);
  EXPECT_EQ(face_->padSlots(), QVariantList({1, -1, -1}));
  EXPECT_EQ(face_->game(), before);
  // Dark cards, German texts, the snail's pace for the bots.
  EXPECT_NE(card->property("color").value<QColor>(), lightCard);
  EXPECT_EQ(visible("atcUndoKey")->property("label").toString(), "Rückgängig");
  EXPECT_NE(englishUndo, "Rückgängig");
  EXPECT_TRUE(testing::waitUntil([&] {
    return controller_->state().botScoringSpeed == BotScoringAnimationSpeed::snail;
  })) << "the match's bots take the new speed";
}

// The keyboard after the round trip to the settings: the gear takes the focus when it is clicked, and
// back on the match the focus is inside its page again, so that typed scores reach it.
class MatchSettingsFocusWindowTest : public testing::AppWindowFixture {
 protected:
  static QQuickItem* inWindow(const QString& name) {
    for (QQuickItem* item : itemsNamed(window_->contentItem(), name)) {
      if (item->isVisible() && item->width() > 0) return item;
    }
    return nullptr;
  }
  static bool focusInside(const QQuickItem* page) {
    for (const QQuickItem* item = window_->activeFocusItem(); item != nullptr; item = item->parentItem()) {
      if (item == page) return true;
    }
    return false;
  }
  // Presses a bar button as a click does: it takes the keyboard's focus, then acts.
  static void clickBarButton(const QString& name) {
    QQuickItem* button = inWindow(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->forceActiveFocus(Qt::MouseFocusReason);
    QMetaObject::invokeMethod(button, "clicked");
  }
};

TEST_F(MatchSettingsFocusWindowTest, BackFromTheSettingsTheKeyboardReachesTheMatchAgain) {
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  ASSERT_TRUE(testing::waitUntil([] { return !settings()->property("showTutorial").toBool(); }));
  window_->requestActivate();
  ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  const struct {
    const char* name;
    testing::RunningMatch (*start)();
    bool typed;
  } cases[] = {
      {"X01", &testing::runningX01Match, true},
      {"Cricket", &testing::runningCricketMatch, false},
      {"Around the clock", &testing::runningAtcMatch, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::RunningMatch match = c.start();
    ASSERT_NO_FATAL_FAILURE(pushPage(match.route, match.extra, match.pageName));
    QQuickItem* matchPage = page_;
    const QString settingsPage = QStringLiteral("page:") + match.route + QStringLiteral("Settings");

    clickBarButton("settingsButton");
    ASSERT_TRUE(testing::waitUntil([&] { return inWindow(settingsPage) != nullptr; }));
    ASSERT_FALSE(focusInside(matchPage));
    clickBarButton("backButton");
    ASSERT_TRUE(
        testing::waitUntil([&] { return inWindow(settingsPage) == nullptr && matchPage->isVisible(); }));
    EXPECT_TRUE(testing::waitUntil([&] { return focusInside(matchPage); }))
        << "the focus is on " << window_->activeFocusItem()->objectName().toStdString();

    if (c.typed) {
      auto* face = matchPage->property("match").value<X01MatchFace*>();
      ASSERT_NE(face, nullptr);
      for (const Qt::Key key : {Qt::Key_6, Qt::Key_0, Qt::Key_Return}) {
        QTest::keyClick(window_, key);
        testing::processEventsFor(10);
      }
      EXPECT_TRUE(testing::waitUntil([&] {
        for (const auto& [uid, participant] : face->game()->participants) {
          if (participant.name() == "Ann") return remainingScoreOf(participant) == 241;
        }
        return false;
      })) << "the typed visit of 60 is booked";
    }
    ASSERT_TRUE(goHome());
    match.close();
  }
  EXPECT_TRUE(testing::qmlProblems().isEmpty()) << testing::qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
