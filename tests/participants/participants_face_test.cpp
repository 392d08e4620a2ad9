/*
 * Tests the objects behind the participants page and the team dialog without a window, on top of a
 * store. ParticipantsFace is taken through a deletion: select a row, request, read the signal with
 * the affected teams, confirm, then check tables and repository. TeamDialogFace is taken through a
 * chain of joins, moves and a removal, with the member list and the error key read after each
 * step. Both depend on the user that the fixture loads first.
 */
#include "participants/participants_face.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "participants/team_dialog_face.h"
#include "participants/team_form_controller.h"
#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/user_repository_impl.h"
#include "tests/participants/participants_test_fixture.h"

namespace qv {
namespace {

class ParticipantsFaceTest : public testing::ParticipantsStoreFixture {
 protected:
  ParticipantsFaceTest() {
    userController->add(UserLoadRequested{});
    // The load completes through the event loop. Waiting here means that the faces built in the
    // tests find a user already present.
    testing::waitUntil([&] { return userController->state().user.has_value(); });
  }

  // Each call of a factory builds a new controller over the same repositories, so tables share
  // stored data but not their search or selection. The lambdas capture the fixture and the user is
  // a raw pointer to its controller, so nothing built from this may outlive the fixture.
  ParticipantsServices services() {
    return {.playersTable =
                [this] {
                  return std::make_shared<PlayersTableController>(
                      std::make_shared<GetPlayersUseCase>(players),
                      std::make_shared<CountPlayersUseCase>(players),
                      std::make_shared<DeletePlayersUseCase>(players));
                },
            .teamsTable =
                [this] {
                  return std::make_shared<TeamsTableController>(std::make_shared<GetTeamsUseCase>(teams),
                                                                std::make_shared<CountTeamsUseCase>(teams),
                                                                std::make_shared<DeleteTeamsUseCase>(teams));
                },
            .teamsOfPlayers = [this] { return std::make_shared<GetTeamsOfPlayersUseCase>(teams); },
            .user = userController.get()};
  }
  // Looks only at the rows the model holds now, so -1 can also mean that a search has filtered the
  // name out.
  static int rowOf(PagedTableModel& model, const QString& name) {
    for (int row = 0; row < model.rowCount(); ++row) {
      if (model.rows()[std::size_t(row)].cells.value("name") == name) return row;
    }
    return -1;
  }

  std::shared_ptr<UserController> userController =
      std::make_shared<UserController>(std::make_shared<GetOrCreateUserUseCaseImpl>(
          std::make_shared<UserRepositoryImpl>(holder, std::make_shared<UserEntityMapper>())));
};

TEST_F(ParticipantsFaceTest, DeletingAPlayerWarnsOfItsStoredTeamsAndTakesThemAlong) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player carl = savePlayer("Carl");
  saveTeam("AB", {anna, bob});
  saveTeam("BC", {bob, carl});
  ParticipantsFace face(services());
  PagedTableModel& playersTable = *face.playersTable();
  PagedTableModel& teamsTable = *face.teamsTable();
  ASSERT_TRUE(testing::waitUntil([&] { return playersTable.rowCount() == 3 && teamsTable.rowCount() == 2; }));
  // Filtering to BC takes AB off the screen, so the warning below can name AB only if it looks up
  // the stored teams.
  teamsTable.search("name", "BC", false);
  ASSERT_TRUE(testing::waitUntil([&] { return teamsTable.rowCount() == 1; }));

  QSignalSpy asked(&face, &ParticipantsFace::deleteConfirmationNeeded);
  playersTable.toggleSelected(rowOf(playersTable, "Anna"));
  // A request only raises the question through the signal; the deletion itself is left to
  // confirmDelete.
  face.requestDelete(0);
  ASSERT_TRUE(testing::waitUntil([&] { return asked.size() == 1; }));
  EXPECT_EQ(asked[0][1].toInt(), 1);
  EXPECT_EQ(asked[0][2].toStringList(), QStringList{"AB"}) << "a stored team not on screen is named too";
  EXPECT_EQ(asked[0][3].toInt(), 0);

  face.confirmDelete(0);
  ASSERT_TRUE(testing::waitUntil([&] { return rowOf(playersTable, "Anna") < 0; }));
  EXPECT_EQ(playersTable.selectedCount(), 0);
  // Counted through the repository, past the table's filter: of the two teams AB went with Anna
  // and BC stays.
  EXPECT_EQ(teams->count(CountQuery{}, user->id).result(), 1);
  teamsTable.search("name", "", false);
  // BC was already the one row under the old filter, so its presence alone could be true before
  // the reload; the loading flag must be down as well.
  ASSERT_TRUE(testing::waitUntil([&] { return rowOf(teamsTable, "BC") >= 0 && !teamsTable.isLoading(); }));
  EXPECT_EQ(teamsTable.rowCount(), 1);
}

// The team dialog's members, step by step: a join, the same player again, a seventh member, a move
// and a shuffle, each read back as the dialog's list and message.
TEST_F(ParticipantsFaceTest, TheTeamDialogJoinsUpToSixMembersOnceEachAndReordersThem) {
  // Seven names, one more than a team takes, so that Gus is left over for the refusal.
  const QStringList names = {"Anna", "Bob", "Carl", "Dora", "Emil", "Fay", "Gus"};
  for (const QString& name : names) savePlayer(name.toStdString());
  TeamDialogFace dialog(
      std::make_shared<TeamFormController>(std::make_shared<SaveTeamUseCase>(teams),
                                           std::make_shared<GetTeamPlayersUseCase>(players)),
      services().teamsTable(), std::make_shared<GetPlayersUseCase>(players), userController.get(),
      std::nullopt);
  // An empty search suggests every player. All seven must have arrived before join can find them
  // by name.
  dialog.searchMembers("");
  ASSERT_TRUE(testing::waitUntil([&] { return dialog.suggestions().size() == names.size(); }));
  const auto memberNames = [&] {
    QStringList out;
    for (const QVariant& member : dialog.members()) out << member.toMap().value("name").toString();
    return out;
  };
  // chooseSuggestion takes a position, so the name is looked up afresh in the current suggestions
  // on each call. A name that is not suggested gives -1 and leaves the dialog alone.
  const auto join = [&](const QString& name) {
    const QVariantList found = dialog.suggestions();
    for (int i = 0; i < found.size(); ++i) {
      if (found[i].toMap().value("name") == name) return dialog.chooseSuggestion(i);
    }
    return -1;
  };
  struct Step {
    const char* name;
    std::function<int()> act;
    int result;
    QStringList members;
    QString errorKey;
  };
  // The steps build on each other: each starts from the list the one before it left, so they
  // cannot be reordered or run singly. Steps whose action returns nothing report 0.
  const Step steps[] = {
      {"join", [&] { return join("Anna"); }, TeamDialogFace::added, {"Anna"}, ""},
      {"already a member",
       [&] { return join("Anna"); },
       TeamDialogFace::alreadyMember,
       {"Anna"},
       "playerAlreadyAdded"},
      {"second", [&] { return join("Bob"); }, TeamDialogFace::added, {"Anna", "Bob"}, ""},
      {"up to six",
       [&] {
         // The results of these three joins are dropped; the member list expected after the step
         // shows whether they worked.
         for (const char* name : {"Carl", "Dora", "Emil"}) join(name);
         return join("Fay");
       },
       TeamDialogFace::added,
       {"Anna", "Bob", "Carl", "Dora", "Emil", "Fay"},
       ""},
      {"a seventh is refused",
       [&] { return join("Gus"); },
       TeamDialogFace::full,
       {"Anna", "Bob", "Carl", "Dora", "Emil", "Fay"},
       ""},
      {"first to last",
       [&] {
         // The second argument is the position in the finished list: Anna leaves 0, the other five
         // move up one, and she ends at 5.
         dialog.moveMember(0, 5);
         return 0;
       },
       0,
       {"Bob", "Carl", "Dora", "Emil", "Fay", "Anna"},
       ""},
      {"last to second",
       [&] {
         // Anna goes from 5 to 1: Bob keeps 0, and Carl to Fay each move down one place.
         dialog.moveMember(5, 1);
         return 0;
       },
       0,
       {"Bob", "Anna", "Carl", "Dora", "Emil", "Fay"},
       ""},
      {"removed",
       [&] {
         dialog.removeMember(1);
         return 0;
       },
       0,
       {"Bob", "Carl", "Dora", "Emil", "Fay"},
       ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(step.act(), step.result);
    // The event loop must run before the list is read, so that changes the action queued have
    // reached the dialog.
    testing::processEventsFor(20);
    EXPECT_EQ(memberNames(), step.members);
    // A refused seventh member leaves the key empty, unlike a repeated one, so only the returned
    // value tells that the team is full.
    EXPECT_EQ(dialog.memberErrorKey(), step.errorKey);
  }
  EXPECT_EQ(dialog.memberErrorArg(), "");
  const QStringList before = memberNames();
  dialog.shuffleMembers();
  testing::processEventsFor(20);
  // The new order is random and may even equal the old one, so both lists are sorted and compared
  // by content alone.
  QStringList shuffled = memberNames();
  shuffled.sort();
  QStringList sorted = before;
  sorted.sort();
  EXPECT_EQ(shuffled, sorted) << "a shuffle keeps every member once";
  EXPECT_EQ(dialog.memberModel()->count(), before.size());
}

}  // namespace
}  // namespace qv
