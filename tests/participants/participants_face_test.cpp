#include "participants/participants_face.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "repositories/settings/get_or_create_user_use_case_impl.h"
#include "repositories/settings/user_repository_impl.h"
#include "tests/participants/participants_test_fixture.h"

namespace qv {
namespace {

class ParticipantsFaceTest : public testing::ParticipantsStoreFixture {
 protected:
  ParticipantsFaceTest() {
    userController->add(UserLoadRequested{});
    testing::waitUntil([&] { return userController->state().user.has_value(); });
  }

  ParticipantsServices services() {
    return {.playersTable =
                [this] {
                  return std::make_shared<PlayersTableController>(std::make_shared<GetPlayersUseCase>(players),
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
  static int rowOf(PagedTableModel& model, const QString& name) {
    for (int row = 0; row < model.rowCount(); ++row) {
      if (model.rows()[std::size_t(row)].cells.value("name") == name) return row;
    }
    return -1;
  }

  std::shared_ptr<UserController> userController = std::make_shared<UserController>(
      std::make_shared<GetOrCreateUserUseCaseImpl>(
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
  teamsTable.search("name", "BC", false);
  ASSERT_TRUE(testing::waitUntil([&] { return teamsTable.rowCount() == 1; }));

  QSignalSpy asked(&face, &ParticipantsFace::deleteConfirmationNeeded);
  playersTable.toggleSelected(rowOf(playersTable, "Anna"));
  face.requestDelete(0);
  ASSERT_TRUE(testing::waitUntil([&] { return asked.size() == 1; }));
  EXPECT_EQ(asked[0][1].toInt(), 1);
  EXPECT_EQ(asked[0][2].toStringList(), QStringList{"AB"}) << "a stored team not on screen is named too";

  face.confirmDelete(0);
  ASSERT_TRUE(testing::waitUntil([&] { return rowOf(playersTable, "Anna") < 0; }));
  EXPECT_EQ(playersTable.selectedCount(), 0);
  EXPECT_EQ(teams->count(CountQuery{}, user->id).result(), 1);
  teamsTable.search("name", "", false);
  ASSERT_TRUE(testing::waitUntil([&] { return rowOf(teamsTable, "BC") >= 0 && !teamsTable.isLoading(); }));
  EXPECT_EQ(teamsTable.rowCount(), 1);
}

}  // namespace
}  // namespace qv
