#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "l10n/l10n.h"
#include "tests/support/app_window_fixture.h"

namespace qv::testing {

// The whole app in a window, with what the participants pages' window tests do there as a user
// does: tabs tapped, names typed, players and teams made through their dialogs, rows found by name
// and dragged.
class ParticipantsWindowFixture : public AppWindowFixture {
 protected:
  static QObject* toast() { return singleton("Quorvel.Ui", "StatusToast"); }

  // Flips a switch as a tap does.
  static void flip(const QString& name) {
    QQuickItem* item = waitShown(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    item->setProperty("checked", !item->property("checked").toBool());
    QMetaObject::invokeMethod(item, "toggled");
  }
  // Whether the item lies whole inside the other's box.
  static bool wholeIn(QQuickItem* item, QQuickItem* frame) {
    if (!item || !frame) return false;
    const QRectF box = item->mapRectToItem(frame, QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, frame->width(), frame->height()).contains(box);
  }
  // Taps the tab on the side strip, as the window is landscape.
  static void showTab(int index) {
    // A click while the page still slides in can miss the strip: click again until the tab shows.
    const auto shows = [&] { return waitShown("participantsScreen")->property("tabIndex").toInt() == index; };
    for (int attempt = 0; attempt < 5 && !shows(); ++attempt) {
      QQuickItem* tab = waitShown(QStringLiteral("tab:%1").arg(index));
      ASSERT_NE(tab, nullptr);
      const QPointF centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2));
      QTest::mouseClick(window_, Qt::LeftButton, {}, centre.toPoint());
      waitUntil(shows, 1000);
    }
    ASSERT_TRUE(shows());
    QTest::mouseMove(window_, QPoint(1, window_->height() - 1));
  }
  static void type(const QString& field, const QString& text) {
    QQuickItem* item = waitShown(field);
    ASSERT_NE(item, nullptr) << field.toStdString();
    item->forceActiveFocus();
    for (const QChar c : text) QTest::keyClick(window_, c.toLatin1());
  }
  // Expects the toast to show `message`, then closes it.
  static void expectToast(const QString& message) {
    EXPECT_TRUE(waitUntil([&] { return toast()->property("visible").toBool(); }));
    EXPECT_EQ(toast()->property("message").toString(), message);
    QMetaObject::invokeMethod(toast(), "close");
    waitUntil([&] { return !toast()->property("visible").toBool(); });
  }
  static const L10n& english() {
    static const auto texts = lookupL10n(Locale("en"));
    return *texts;
  }
  static QString qt(const std::string& text) { return QString::fromStdString(text); }
  static QObject* participantsFace() {
    return waitShown("participantsScreen")->property("participants").value<QObject*>();
  }
  static QObject* table(const char* name) { return participantsFace()->property(name).value<QObject*>(); }
  static int rowOf(QObject* model, const QString& name) {
    auto* list = qobject_cast<QAbstractItemModel*>(model);
    const int role = list->roleNames().key("name");
    for (int row = 0; row < list->rowCount(); ++row) {
      if (list->index(row, 0).data(role).toString() == name) return row;
    }
    return -1;
  }
  static void select(const char* tableName, const QString& name) {
    QObject* model = table(tableName);
    ASSERT_TRUE(waitUntil([&] { return rowOf(model, name) >= 0; })) << name.toStdString();
    QMetaObject::invokeMethod(model, "toggleSelected", Q_ARG(int, rowOf(model, name)));
  }
  // The dialog puts the focus on its name once it has opened: typing before that may land elsewhere.
  static void openNewDialog() {
    pressShown("newButton");
    ASSERT_TRUE(waitUntil([] {
      QQuickItem* field = shown("nameField");
      return field && field->hasActiveFocus();
    }));
  }
  static void createPlayer(const QString& name) {
    openNewDialog();
    type("nameField", name);
    pressShown("submitButton");
    ASSERT_TRUE(waitUntil([&] { return rowOf(table("playersTable"), name) >= 0; }));
    ASSERT_TRUE(waitUntil([] { return shown("nameField") == nullptr; }));
  }

  // Goes there, leaving an unfinished match on the way without saving it.
  static void goLeavingMatch(const QString& target) {
    const bool inMatch = router()->property("currentName").toString().endsWith("Match");
    go(target);
    if (inMatch) pressShown("exitWithoutSaving");
  }
  // Through the team dialog, with its members picked from the type-ahead suggestions.
  static void createTeam(const QString& name, const QStringList& members, const char* shot = nullptr) {
    openNewDialog();
    type("nameField", name);
    for (const QString& member : members) {
      type("memberSearchField", member.left(2));
      const QString suggestion = QStringLiteral("suggestion:") + member;
      ASSERT_NE(waitShown(suggestion), nullptr);
      pressShown(suggestion);
    }
    processEventsFor(300);
    if (shot) screenshot(shot);
    pressShown("submitButton");
    ASSERT_TRUE(waitUntil([&] { return rowOf(table("teamsTable"), name) >= 0; }));
    ASSERT_TRUE(waitUntil([] { return shown("nameField") == nullptr; }));
  }
  // Returns once a frame drawn from now on is out: a drop replaces the rows, and a busy machine may
  // not have laid out the new ones yet.
  static void waitDrawn() {
    QSignalSpy drawn(window_, &QQuickWindow::frameSwapped);
    window_->update();
    drawn.wait();
  }
  static QStringList namesIn(QObject* rowList) {
    QStringList out;
    for (const QVariant& p : rowList->property("rows").toList()) out << p.toMap().value("name").toString();
    return out;
  }
  static QStringList namesOf(QObject* setup) {
    return namesIn(setup->property("participantModel").value<QObject*>());
  }

  // How the pointer goes from the press to the release: with a frame after each move, all the moves
  // before a frame, or one move handled and then the release far from it, as on a slow frame.
  enum class Hand { Steady, FasterThanFrames, OneMoveThenFar };
  // Drags the reorderable row of `name` from its middle and lets go over the card of `onto`, `at` its
  // height there (0 its top, 1 its bottom).
  static void dropRow(const QString& name, const QString& onto, double at, Hand hand) {
    waitDrawn();
    QQuickItem* row = waitShown("reorderRow:" + name);
    QQuickItem* target = waitShown("reorderRow:" + onto);
    ASSERT_NE(row, nullptr) << name.toStdString();
    ASSERT_NE(target, nullptr) << onto.toStdString();
    const double card = target->property("rowHeight").toDouble() - 6;
    const QPoint from = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    const QPoint to = target->mapToScene(QPointF(target->width() / 2, 3 + at * card)).toPoint();
    QTest::mousePress(window_, Qt::LeftButton, {}, from);
    if (hand == Hand::OneMoveThenFar) {
      QTest::mouseMove(window_, from + QPoint(0, to.y() > from.y() ? 20 : -20));
      processEventsFor(20);
    } else {
      for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window_, from + (to - from) * step / 10);
        if (hand == Hand::Steady) processEventsFor(10);
      }
    }
    QTest::mouseRelease(window_, Qt::LeftButton, {}, to);
  }
};

}  // namespace qv::testing
