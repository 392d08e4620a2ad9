#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QTest>
#include <algorithm>
#include <string>

#include "l10n/l10n.h"
#include "screens/statistics/cricket_match_stats_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/cricket_game_builder.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The Cricket match statistics page of the whole app in its window, over a finished match of a player
// and a team.
class CricketMatchStatsWindowTest : public testing::AppWindowFixture {
 protected:
  QStringList shown(QQuickItem* root, const QString& name, const char* property) const {
    QStringList out;
    for (QQuickItem* item : itemsNamed(root, name)) {
      if (item->isVisible()) out << item->property(property).toString();
    }
    return out;
  }
  // The participants of a finished match of two players.
  static CricketStatsParticipants twoPlayers() {
    testing::CricketGameShape shape;
    shape.kinds = {testing::CricketKind::player, testing::CricketKind::player};
    const CricketGame game = testing::makeCricketGame(shape);
    CricketStatsParticipants participants;
    for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
    return participants;
  }
};

TEST_F(CricketMatchStatsWindowTest, AFinishedMatchShowsItsHitsAndWins) {
  testing::CricketGameShape shape;
  shape.kinds = {testing::CricketKind::player, testing::CricketKind::team};
  shape.setsPlayed = 2;
  shape.namePrefix = "Player ";
  const CricketGame game = testing::makeCricketGame(shape);
  CricketStatsParticipants participants;
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  ASSERT_NO_FATAL_FAILURE(
      pushPage("CricketMatchStats", QVariant::fromValue(participants), "cricketMatchStatsScreen"));
  QQuickItem* match = itemsNamed(page_, "levelView0").value(0);
  ASSERT_NE(match, nullptr);
  QQuickItem* first = itemsNamed(match, "statsPanel0").value(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(shown(first, "hitsRow", "label"), (QStringList{"Total", "25", "20", "19", "0"}));
  EXPECT_EQ(itemsNamed(match, "teamStatsButton").size(), 1);

  screenshot("cricket-match-stats.png");

  QQuickItem* wins = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] {
    wins = itemsNamed(match, "groupChip1").value(0);
    return wins != nullptr && wins->width() > 0;
  }));
  QTest::mouseClick(window_, Qt::LeftButton, {},
                    wins->mapToScene(QPointF(wins->width() / 2, wins->height() / 2)).toPoint());
  ASSERT_TRUE(testing::waitUntil([&] { return shown(first, "hitsRow", "label").isEmpty(); }));
  EXPECT_EQ(shown(first, "statLabel", "text"), (QStringList{"Legs", "Sets", "Matches"}));
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
  testing::processEventsFor(100);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

// In Arabic the page mirrors and each target's label ("25", "20", the same in every language) and the
// letters of its badges ("S", "D", "T") take its right side, the lines' start, as in English the left.
TEST_F(CricketMatchStatsWindowTest, TheHitsLabelsTakeTheSideOfTheirMirroredPage) {
  const CricketStatsParticipants participants = twoPlayers();
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    ASSERT_NO_FATAL_FAILURE(
        pushPage("CricketMatchStats", QVariant::fromValue(participants), "cricketMatchStatsScreen"));
    QQuickItem* first = itemsNamed(page_, "statsPanel0").value(0);
    ASSERT_NE(first, nullptr);
    // The labels the panel shows whole, in its scrolled part inside the window, once the page is in and
    // every one of them is drawn.
    const QQuickItem* scroll = itemsNamed(first, "panelScroll").value(0);
    ASSERT_NE(scroll, nullptr);
    QList<QQuickItem*> labels;
    QImage drawn;
    testing::waitUntil([&] {
      const QRectF shownPart = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()))
                                   .intersected(QRectF(QPointF(0, 0), window_->size()));
      labels.clear();
      for (const char* name : {"hitsLabel", "badgeLabel"}) {
        for (QQuickItem* label : itemsNamed(first, name)) {
          const QRectF at = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
          if (label->isVisible() && shownPart.contains(at)) labels << label;
        }
      }
      drawn = window_->grabWindow();
      return !labels.isEmpty() && std::ranges::all_of(labels, [&](QQuickItem* label) {
        return testing::inkOffStartSide(drawn, label, mirrored) >= 0;
      });
    });
    const testing::StartSideReading reading = testing::readFromStartSide(drawn, labels, mirrored);
    EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
    const QStringList& read = reading.texts;
    EXPECT_TRUE(read.contains("20") && read.contains("S") && read.contains("T"))
        << read.join(", ").toStdString();
    QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
    ASSERT_TRUE(testing::waitUntil([] { return router()->property("currentName").toString() == "Root"; }));
  }
}

// In the languages whose words are the longest for the panels' narrow boxes, no label of the match
// statistics breaks inside a word or is cut: a target's label, "Total" among them, takes the room its
// longest word needs, and the badges' and rows' labels fit theirs.
TEST_F(CricketMatchStatsWindowTest, NoLabelBreaksInsideAWordInTheLongestLanguages) {
  const CricketStatsParticipants participants = twoPlayers();
  for (const char* language : {"ar", "ta", "de"}) {
    SCOPED_TRACE(language);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(language));
    ASSERT_NO_FATAL_FAILURE(
        pushPage("CricketMatchStats", QVariant::fromValue(participants), "cricketMatchStatsScreen"));
    QStringList broken;
    QStringList read;
    // Once the page is laid out.
    testing::waitUntil([&] {
      broken.clear();
      read.clear();
      for (const char* panelName : {"statsPanel0", "statsPanel1"}) {
        QQuickItem* panel = itemsNamed(page_, panelName).value(0);
        if (panel == nullptr) return false;
        for (const char* name : {"hitsLabel", "badgeLabel", "statLabel"}) {
          for (QQuickItem* label : itemsNamed(panel, name)) {
            if (!label->isVisible()) continue;
            const QString text = label->property("text").toString();
            const int words = int(text.split(' ', Qt::SkipEmptyParts).size());
            const int lines = label->property("lineCount").toInt();
            const bool cut = label->property("truncated").toBool();
            if (lines > words || cut)
              broken << QStringLiteral("%1 (%2) in %3 lines%4")
                            .arg(text, name)
                            .arg(lines)
                            .arg(cut ? ", cut" : "");
            read << text;
          }
        }
      }
      return !read.isEmpty() && broken.isEmpty();
    });
    EXPECT_TRUE(broken.isEmpty()) << broken.join("; ").toStdString();
    EXPECT_TRUE(read.contains(QString::fromStdString(lookupL10n(Locale(language))->total())))
        << read.join(", ").toStdString();
    if (std::string(language) == "ar") screenshot("cricket-match-stats-ar.png");
    QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
    ASSERT_TRUE(testing::waitUntil([] { return router()->property("currentName").toString() == "Root"; }));
  }
}

// A label whose tooltip repeats it (a participant's name over the panel, a target's "19") slides in
// with the page under a resting pointer: no tooltip opens until the pointer moves, and a small move
// opens it, in either direction of reading.
TEST_F(CricketMatchStatsWindowTest, ALabelsTooltipWaitsForThePointerToMove) {
  struct Case {
    const char* language;
    const char* label;  // the name of the label's item
    const char* text;
  };
  const Case cases[] = {
      {"en", "panelTitle", "Player 0"},
      {"en", "hitsLabel", "19"},
      {"ar", "panelTitle", "Player 0"},
      {"ar", "hitsLabel", "19"},
  };
  testing::CricketGameShape shape;
  shape.kinds = {testing::CricketKind::player, testing::CricketKind::team};
  shape.namePrefix = "Player ";
  const CricketGame game = testing::makeCricketGame(shape);
  CricketStatsParticipants participants;
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  const auto openPage = [&] {
    ASSERT_NO_FATAL_FAILURE(
        pushPage("CricketMatchStats", QVariant::fromValue(participants), "cricketMatchStatsScreen"));
  };
  const auto closePage = [] {
    QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
    ASSERT_TRUE(testing::waitUntil([] { return router()->property("currentName").toString() == "Root"; }));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.text);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    // Where the label stands once the page is in.
    ASSERT_NO_FATAL_FAILURE(openPage());
    testing::processEventsFor(1000);
    QQuickItem* label = nullptr;
    for (QQuickItem* item : itemsNamed(page_, c.label)) {
      if (item->isVisible() && item->property("text").toString() == c.text) label = item;
    }
    ASSERT_NE(label, nullptr);
    const QPoint at = label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint();
    ASSERT_NO_FATAL_FAILURE(closePage());

    glide(at - QPoint(60, 40), at);
    ASSERT_NO_FATAL_FAILURE(openPage());
    // Past the slide and well past a tooltip's wait.
    testing::processEventsFor(1500);
    EXPECT_TRUE(openToolTips().isEmpty()) << "a tooltip opened under the resting pointer";
    glide(at, at + QPoint(3, 1));
    EXPECT_TRUE(testing::waitUntil([] { return !openToolTips().isEmpty(); }))
        << "the label's tooltip opens once the pointer moves over it";
    ASSERT_NO_FATAL_FAILURE(closePage());
  }
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
}

}  // namespace
}  // namespace qv
