#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QQuickItem>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "domain/value/uid.h"
#include "l10n/l10n.h"
#include "platform/locator/service_locator.h"
#include "repositories/participants/players_repository.h"
#include "repositories/participants/teams_repository.h"
#include "repositories/settings/user_repository.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "tests/participants/participants_window_fixture.h"
#include "tests/support/damaged_row.h"

namespace qv {
namespace {

using testing::qmlProblems;

// The players and teams pages over a store with one damaged row, in a window: the page lists the
// rest and says how many it could not read, and players and teams are still added and renamed
// through their dialogs. Each test ends with no player or team stored.
class ParticipantsDamageWindowTest : public testing::ParticipantsWindowFixture {
 protected:
  // A damaged row cannot be put back: every player and team row goes with it, so that the next
  // test starts on a sound store.
  void TearDown() override {
    store().runInTransaction(objectstore::TxMode::write, [] {
      store().box<TeamModel>().removeAll();
      store().box<PlayerModel>().removeAll();
      store().box<CricketPlayerAggStatsModel>().removeAll();
      store().box<CricketTeamAggStatsModel>().removeAll();
    });
  }

  static User appUser() {
    return serviceLocator().get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  }
  static objectstore::Store& store() { return *serviceLocator().get<DatabaseHolderContract>()->store(); }
  // A statistics row of the app user's, damaged: it binds to no one, whatever its name.
  template <class Model>
  static void storeDamagedStatistics(Model row) {
    row.user.setTargetId(appUser()->id);
    store().runInTransaction(objectstore::TxMode::write, [&] { store().box<Model>().put(row); });
    testing::damageStoredRow(store(), store().box<Model>().entityId(), row.id);
  }
  static std::map<std::string, Player> storePlayers(const std::vector<std::string>& names) {
    std::map<std::string, Player> saved;
    for (const std::string& name : names)
      saved[name] =
          serviceLocator().get<PlayersRepository>()->save(Player({.name = name}), appUser()).result();
    return saved;
  }
  static Team storeTeam(const std::string& name, std::vector<Player> members) {
    return serviceLocator()
        .get<TeamsRepository>()
        ->save(Team({.name = name, .players = std::move(members)}), appUser())
        .result();
  }
  // The table of that name once its page is in, holding `name`.
  static QObject* loadedTable(const char* tableName, const QString& name) {
    QObject* model = table(tableName);
    EXPECT_TRUE(testing::waitUntil([&] {
      return !model->property("isLoading").toBool() && rowOf(model, name) >= 0;
    })) << tableName
        << " " << name.toStdString();
    return model;
  }
  static QQuickItem* noteOf(const char* tableName) {
    return testing::itemsNamed(waitShown(tableName), "unreadableNote").value(0);
  }
  // Through the row's edit button, the player dialog with the old name selected.
  static void openEditDialog(const QString& from) {
    QQuickItem* row = waitShown("participantRow:" + from);
    ASSERT_NE(row, nullptr) << from.toStdString();
    QQuickItem* edit = testing::itemsNamed(row, "editButton").value(0);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(window_, Qt::LeftButton, {}, edit->mapToScene(edit->boundingRect().center()).toPoint());
    ASSERT_TRUE(testing::waitUntil([] {
      QQuickItem* field = shown("nameField");
      return field && field->hasActiveFocus();
    }));
    ASSERT_EQ(shown("nameField")->property("text").toString(), from);
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
  }
  // Through the player dialog, the old name typed over.
  static void rename(const QString& from, const QString& to) {
    ASSERT_NO_FATAL_FAILURE(openEditDialog(from));
    type("nameField", to);
    pressShown("submitButton");
    ASSERT_TRUE(testing::waitUntil([&] { return rowOf(table("playersTable"), to) >= 0; }))
        << to.toStdString();
    ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
    EXPECT_LT(rowOf(table("playersTable"), from), 0);
  }
  // A left click at the item's point `across` of its width, halfway down.
  static void click(QQuickItem* item, qreal across = 0.5) {
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() * across, item->height() / 2)).toPoint());
  }
  // Opens the players page and asks to delete the player as a user does, the row tapped and then
  // the delete button; returns the players table.
  static QObject* askToDeletePlayer(const QString& name) {
    go("/participants");
    EXPECT_NE(waitShown("participantsScreen"), nullptr);
    QObject* players = loadedTable("playersTable", name);
    click(waitShown("participantRow:" + name), 0.3);
    EXPECT_TRUE(testing::waitUntil([&] { return players->property("selectedCount").toInt() == 1; }));
    pressShown("deleteButton");
    return players;
  }
  static void expectNote(const char* tableName, const QString& text) {
    QQuickItem* note = noteOf(tableName);
    ASSERT_NE(note, nullptr) << tableName;
    EXPECT_TRUE(testing::waitUntil([&] { return note->isVisible() && note->property("text") == text; }))
        << tableName << ": " << note->property("text").toString().toStdString();
  }
};

// One player row of six damaged: the players page lists the five others and says one player could
// not be read, the teams page leaves out the team that holds that player and says so, in English
// and in Arabic; a player is added and another renamed, and a team is added, as on a sound store.
TEST_F(ParticipantsDamageWindowTest, ADamagedPlayerRowIsCountedAndLocksNoOneOut) {
  auto saved = storePlayers({"Ada", "Ben", "Cleo", "Dan", "Eve", "Gil"});
  storeTeam("Duo", {saved["Ada"], saved["Dan"]});
  storeTeam("Solo", {saved["Ben"]});
  testing::damageStoredRow(store(), store().box<PlayerModel>().entityId(), saved["Dan"]->id);

  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  QObject* players = loadedTable("playersTable", "Ada");
  EXPECT_EQ(players->property("unreadableCount").toInt(), 1);
  EXPECT_LT(rowOf(players, "Dan"), 0);
  expectNote("playersTable", "1 player could not be read");
  screenshot("participants-unreadable.png");

  createPlayer("Finn");
  rename("Ben", "Benny");

  showTab(1);
  QObject* teams = loadedTable("teamsTable", "Solo");
  EXPECT_EQ(teams->property("unreadableCount").toInt(), 1) << "the team of the damaged player";
  EXPECT_LT(rowOf(teams, "Duo"), 0);
  expectNote("teamsTable", "1 team could not be read");
  createTeam("Trio", {"Ada", "Finn"});
  screenshot("teams-unreadable.png");

  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("ar")));
  const auto arabic = lookupL10n(Locale("ar"));
  expectNote("teamsTable", qt(arabic->teamsCouldNotBeRead(1)));
  screenshot("teams-unreadable-ar.png");
  showTab(0);
  expectNote("playersTable", qt(arabic->playersCouldNotBeRead(1)));
  screenshot("participants-unreadable-ar.png");
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// One team row damaged: the teams page lists the others and says one team could not be read, the
// players page says nothing; a player is added and another renamed, and a team is added.
TEST_F(ParticipantsDamageWindowTest, ADamagedTeamRowIsCountedAndLocksNoOneOut) {
  auto saved = storePlayers({"Gus", "Hal"});
  const Team pair = storeTeam("Pair", {saved["Gus"], saved["Hal"]});
  storeTeam("Lone", {saved["Hal"]});
  testing::damageStoredRow(store(), store().box<TeamModel>().entityId(), pair->id);

  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  QObject* players = loadedTable("playersTable", "Gus");
  EXPECT_EQ(players->property("unreadableCount").toInt(), 0);
  QQuickItem* playersNote = noteOf("playersTable");
  ASSERT_NE(playersNote, nullptr);
  EXPECT_FALSE(playersNote->isVisible());
  createPlayer("Ivy");
  rename("Gus", "Gustav");

  showTab(1);
  QObject* teams = loadedTable("teamsTable", "Lone");
  EXPECT_EQ(teams->property("unreadableCount").toInt(), 1);
  EXPECT_LT(rowOf(teams, "Pair"), 0);
  expectNote("teamsTable", "1 team could not be read");
  createTeam("Group", {"Ivy", "Hal"});
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A statistics row damaged binds to no one: a player and a team of the names such rows bear are
// added through their dialogs as on a sound store, and the rows stay as stored.
TEST_F(ParticipantsDamageWindowTest, ADamagedStatisticsRowLocksNoNameOut) {
  storePlayers({"Ute", "Veit"});
  storeDamagedStatistics(CricketPlayerAggStatsModel(
      {.uid = generateUid(), .name = "Wim", .playerUid = "p", .date = DateTime::utc(2024), .gameUid = "g"}));
  storeDamagedStatistics(CricketTeamAggStatsModel({.uid = generateUid(),
                                                   .name = "UteVeit",
                                                   .teamUid = "t",
                                                   .date = DateTime::utc(2024),
                                                   .gameUid = "g"}));
  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  loadedTable("playersTable", "Veit");
  ASSERT_NO_FATAL_FAILURE(createPlayer("Wim"));
  showTab(1);
  ASSERT_NO_FATAL_FAILURE(createTeam("UteVeit", {"Ute", "Veit"}));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A dialog whose save fails says so in the player's language: here a row the save rewrites is
// damaged while the dialog is open, the player's own as it is renamed, a member's as a team is added.
TEST_F(ParticipantsDamageWindowTest, ADialogWhoseSaveFailsSaysSoInThePlayersLanguage) {
  auto saved = storePlayers({"Ute", "Veit", "Xia"});
  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  loadedTable("playersTable", "Xia");
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("de")));
  const QString failed = qt(lookupL10n(Locale("de"))->formSaveFailed());
  ASSERT_NE(failed, qt(english().formSaveFailed()));

  struct Form {
    const char* label;
    int tab;
    QString renamed;  // the player whose dialog is opened, or none: a new team
    QString name;
    QStringList members;
    std::string damaged;
    QString message;
  };
  const Form forms[] = {
      {"player", 0, "Ute", "Wim", {}, "Ute", "errorText"},
      {"team", 1, "", "VeitXia", {"Veit", "Xia"}, "Xia", "memberError"},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.label);
    showTab(form.tab);
    if (form.renamed.isEmpty()) {
      openNewDialog();
    } else {
      ASSERT_NO_FATAL_FAILURE(openEditDialog(form.renamed));
    }
    type("nameField", form.name);
    for (const QString& member : form.members) {
      type("memberSearchField", member.left(2));
      pressShown(QStringLiteral("suggestion:") + member);
    }
    testing::damageStoredRow(store(), store().box<PlayerModel>().entityId(), saved[form.damaged]->id);
    pressShown("submitButton");
    const auto message = [&] {
      QQuickItem* label = shown(form.message);
      return label ? label->property("text").toString() : QString();
    };
    EXPECT_TRUE(testing::waitUntil([&] { return message() == failed; })) << message().toStdString();
    QTest::keyClick(window_, Qt::Key_Escape);
    EXPECT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
  }
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A player in a team whose row is damaged is deleted as a user deletes one: the row tapped, then
// the delete button and the question's Confirm pressed. The player is gone and the damaged team with
// them, so the teams page no longer says one could not be read; the others stay.
TEST_F(ParticipantsDamageWindowTest, APlayerInADamagedTeamIsDeletedThroughThePage) {
  auto saved = storePlayers({"Jan", "Kit", "Lou"});
  const Team crew = storeTeam("Crew", {saved["Jan"], saved["Kit"]});
  storeTeam("Band", {saved["Lou"]});
  testing::damageStoredRow(store(), store().box<TeamModel>().entityId(), crew->id);

  QObject* players = askToDeletePlayer("Kit");
  pressShown("confirmButton");

  ASSERT_TRUE(testing::waitUntil([&] {
    return !players->property("isLoading").toBool() && rowOf(players, "Kit") < 0 &&
           rowOf(players, "Jan") >= 0 && rowOf(players, "Lou") >= 0;
  })) << "the player stays, or another goes";
  EXPECT_FALSE(toast()->property("visible").toBool())
      << toast()->property("message").toString().toStdString();
  showTab(1);
  QObject* teams = loadedTable("teamsTable", "Band");
  EXPECT_TRUE(testing::waitUntil([&] {
    return !teams->property("isLoading").toBool() && teams->property("unreadableCount").toInt() == 0;
  })) << "the damaged team goes with its member";
  EXPECT_FALSE(noteOf("teamsTable")->isVisible());
  EXPECT_EQ(store().box<TeamModel>().count(), 1u);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A player whose teams include one with a damaged member row and one whose own row is damaged: the
// question names the teams whose own rows read, the one beside the damaged member too, and says that
// the one whose row could not be read goes as well, in English and in Russian; confirmed, all three go.
TEST_F(ParticipantsDamageWindowTest, TheDeleteQuestionNamesTheTeamsWhoseRowsReadAndCountsTheRest) {
  auto saved = storePlayers({"Mo", "Ned", "Oz", "Pia"});
  storeTeam("Crew", {saved["Mo"], saved["Ned"]});
  const Team gang = storeTeam("Gang", {saved["Ned"], saved["Oz"]});
  storeTeam("Band", {saved["Ned"], saved["Pia"]});
  testing::damageStoredRow(store(), store().box<PlayerModel>().entityId(), saved["Mo"]->id);
  testing::damageStoredRow(store(), store().box<TeamModel>().entityId(), gang->id);

  QObject* players = askToDeletePlayer("Ned");
  QQuickItem* note = waitShown("unreadableTeamsNote");
  ASSERT_NE(note, nullptr) << "the question leaves out the teams it cannot name";
  EXPECT_EQ(note->property("text").toString(), "1 team that could not be read will be removed as well.");
  QObject* dialog = waitShown("participantsScreen")->findChild<QObject*>("removeParticipantsDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->property("teamNames").toStringList(), (QStringList{"Band", "Crew"}));
  screenshot("delete-unreadable-teams.png");

  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("ru")));
  const QString russian = qt(lookupL10n(Locale("ru"))->alsoRemovesUnreadableTeams(1));
  EXPECT_TRUE(testing::waitUntil([&] { return note->property("text").toString() == russian; }))
      << note->property("text").toString().toStdString();
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));

  pressShown("confirmButton");
  ASSERT_TRUE(testing::waitUntil([&] {
    return !players->property("isLoading").toBool() && rowOf(players, "Ned") < 0 && rowOf(players, "Oz") >= 0;
  }));
  EXPECT_TRUE(testing::waitUntil([&] { return store().box<TeamModel>().count() == 0u; }))
      << "the three teams go";
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

}  // namespace
}  // namespace qv
