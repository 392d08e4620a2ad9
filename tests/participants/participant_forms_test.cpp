/*
 * Drives the player and team form controllers with events against a store and reads the outcome
 * from their state. Events are handled through the event loop, so each one is followed by a wait:
 * for a given status after a submit or a load, or for a short spell after an edit. The tests cover
 * refusals and their texts, editing a saved record, and the order of a team's members.
 */
#include <gtest/gtest.h>

#include "participants/player_form_controller.h"
#include "participants/team_form_controller.h"
#include "tests/participants/participants_test_fixture.h"

namespace qv {
namespace {

class ParticipantFormsTest : public testing::ParticipantsStoreFixture {
 protected:
  template <class Controller, class Event>
  static void addAndSettle(Controller& controller, Event event, FormStatus until) {
    controller.add(std::move(event));
    // The assertion returns from this helper only, so the calling test still goes on to its own
    // checks after a timeout.
    ASSERT_TRUE(testing::waitUntil([&] { return controller.state().status == until; }));
  }
  template <class Controller, class Event>
  static void addAndRun(Controller& controller, Event event) {
    controller.add(std::move(event));
    // Edits have no final status to wait for, so the event loop simply runs briefly to let the
    // controller handle them.
    testing::processEventsFor(20);
  }
};

TEST_F(ParticipantFormsTest, PlayerFormSavesAValidNameAndReportsEveryRefusal) {
  savePlayer("Anna");
  struct Case {
    const char* label;
    std::shared_ptr<PlayersRepository> repository;
    std::string name;
    FormStatus status;
    std::string message;
  };
  // "ANNA" is refused because of the Anna saved above: names are compared without regard to case,
  // while the message repeats the spelling that was typed.
  const Case cases[] = {
      {"valid", players, "Bob", FormStatus::success, ""},
      {"duplicate, other case", players, "ANNA", FormStatus::failure,
       "Player with name \"ANNA\" already exists."},
      {"invalid", players, "Anna Lee", FormStatus::failure, "Only letters and numbers are allowed"},
      {"empty", players, "", FormStatus::failure, "Player name is required"},
      {"store failure", std::make_shared<testing::FailingPlayersRepository>(), "Carl", FormStatus::failure,
       kFormSaveFailedMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerFormController form(std::make_shared<SavePlayerUseCase>(c.repository));
    // The empty case sends no name event, so an untouched form is submitted and must still report
    // the missing name.
    if (!c.name.empty()) addAndRun(form, PlayerFormNameChanged{NameInput::dirty(c.name)});
    addAndSettle(form, PlayerFormSubmitted{user}, c.status);
    EXPECT_EQ(form.state().errorMessage, c.message);
    if (c.status == FormStatus::success) {
      // A new entity starts with id 0, so any other value shows that the store has assigned one.
      EXPECT_NE(form.state().player->id, 0);
      EXPECT_EQ(form.state().player->name, c.name);
    }
  }
}

TEST_F(ParticipantFormsTest, EditingAPlayerUnderItsOwnNameSucceeds) {
  const Player anna = savePlayer("Anna");
  PlayerFormController form(std::make_shared<SavePlayerUseCase>(players));
  addAndRun(form, PlayerFormEditStarted{anna});
  EXPECT_EQ(form.state().name, NameInput::dirty("Anna"));
  // The duplicate check must leave out the record being edited, or saving Anna as Anna would be
  // refused like the "ANNA" case above.
  addAndSettle(form, PlayerFormSubmitted{user}, FormStatus::success);
  EXPECT_EQ(form.state().player->id, anna->id);
}

TEST_F(ParticipantFormsTest, TeamFormChecksNameThenMembersAndKeepsMembersOnReset) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  TeamFormController form(std::make_shared<SaveTeamUseCase>(teams),
                          std::make_shared<GetTeamPlayersUseCase>(players));

  addAndRun(form, TeamFormMemberAdded{anna});
  // With no name and one member, both checks fail at once and each fills its own field; a missing
  // name does not hide the member error.
  addAndSettle(form, TeamFormSubmitted{user}, FormStatus::failure);
  EXPECT_EQ(form.state().nameError, "Team name is required");
  EXPECT_EQ(form.state().errorMessage, "Minimum 2 players required!");

  // A reset clears the messages but keeps Anna as a member, so the removal further down leaves the
  // list empty.
  addAndRun(form, TeamFormReset{});
  EXPECT_EQ(form.state().nameError, "");
  EXPECT_EQ(form.state().errorMessage, "");
  EXPECT_EQ(form.state().members.size(), 1u);

  addAndRun(form, TeamFormNameChanged{NameInput::dirty("AnnaBob")});
  addAndRun(form, TeamFormMemberRemoved{anna});
  addAndSettle(form, TeamFormSubmitted{user}, FormStatus::failure);
  // No members at all gives a different message from having one, which is too few.
  EXPECT_EQ(form.state().errorMessage, "Missing players!");
  EXPECT_EQ(form.state().nameError, "");

  // Bob goes first although Anna was saved first and sorts first, so the order check at the end
  // cannot pass by save order or by name.
  addAndRun(form, TeamFormMembersSet{{bob, anna}});
  addAndSettle(form, TeamFormSubmitted{user}, FormStatus::success);
  const Team saved = form.state().team;
  EXPECT_NE(saved->id, 0);

  TeamFormController edit(std::make_shared<SaveTeamUseCase>(teams),
                          std::make_shared<GetTeamPlayersUseCase>(players));
  addAndRun(edit, TeamFormEditStarted{saved});
  // This is a fresh controller, so the members it shows must come from the store by the user's and
  // the team's id.
  addAndRun(edit, TeamFormMembersRequested{user->id, saved->id});
  ASSERT_TRUE(testing::waitUntil([&] { return edit.state().members.size() == 2; }));
  EXPECT_EQ(edit.state().members[0]->name, "Bob") << "members come in team order";
}

TEST_F(ParticipantFormsTest, AFailedMembersLoadSaysSo) {
  TeamFormController form(
      std::make_shared<SaveTeamUseCase>(teams),
      std::make_shared<GetTeamPlayersUseCase>(std::make_shared<testing::FailingPlayersRepository>()));
  // This test saves no team: 5 is just an id to ask for, and the expected text is the one for
  // loading, not for saving.
  addAndSettle(form, TeamFormMembersRequested{user->id, 5}, FormStatus::failure);
  EXPECT_EQ(form.state().errorMessage, "Failed to fetch team players");
}

}  // namespace
}  // namespace qv
