#include <gtest/gtest.h>

#include <QColor>
#include <QMetaObject>
#include <QQuickItem>
#include <string>
#include <vector>

#include "engines/controllers/atc_game_controller.h"
#include "engines/match/match_flow.h"
#include "screens/game/atc_match_face.h"
#include "tests/support/app_window_fixture.h"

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
  ASSERT_NO_FATAL_FAILURE(startMatch("AtcMatch", "atcMatchPage",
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
  QMetaObject::invokeMethod(visible("botSpeed"), "activated", Q_ARG(int, int(BotScoringAnimationSpeed::snail)));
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
  EXPECT_TRUE(testing::waitUntil(
      [&] { return controller_->state().botScoringSpeed == BotScoringAnimationSpeed::snail; }))
      << "the match's bots take the new speed";
}

}  // namespace
}  // namespace qv
