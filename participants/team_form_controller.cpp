/*
 * Handles the team form's events, each by copying the current state, changing the copy and
 * emitting it. Edits to the name or the members take effect at once, while loading members and
 * saving are coroutines that wait for a use case. Both read the state afresh after waiting, since
 * other events may have changed it meanwhile. The number of members is checked at submission, not
 * while the team is being put together.
 */
#include "participants/team_form_controller.h"

#include <algorithm>
#include <exception>

#include "repositories/participants/participant_name_exists.h"

namespace qv {
namespace {

// An empty result means there are enough members, and onSubmitted tests for exactly that.
std::string membersMessage(std::size_t members) {
  if (members == 0) return "Missing players!";
  if (members == 1) return "Minimum 2 players required!";
  return {};
}

}  // namespace

TeamFormController::TeamFormController(std::shared_ptr<SaveTeamUseCase> save,
                                       std::shared_ptr<GetTeamPlayersUseCase> getTeamPlayers,
                                       std::shared_ptr<Scheduler> scheduler)
    : Controller(TeamFormState{}, std::move(scheduler)),
      save_(std::move(save)),
      getTeamPlayers_(std::move(getTeamPlayers)) {
  // isValid follows the name alone here, so it can be true while the team still has too few
  // members.
  on<TeamFormNameChanged>([this](const TeamFormNameChanged& e, Emitter& emit) {
    TeamFormState next = state();
    next.name = e.name;
    next.isValid = e.name.isValid();
    next.nameError = nameMessage(e.name, NameOwner::team);
    emit(std::move(next));
  });
  on<TeamFormMemberAdded>([this](const TeamFormMemberAdded& e, Emitter& emit) {
    TeamFormState next = state();
    next.members.push_back(e.player);
    // Lifts the mark left by a refused submission if the name is good; status and errorMessage
    // stay as they were.
    next.isValid = next.name.isValid();
    emit(std::move(next));
  });
  on<TeamFormMembersSet>([this](const TeamFormMembersSet& e, Emitter& emit) {
    TeamFormState next = state();
    next.members = e.members;
    next.isValid = next.name.isValid();
    emit(std::move(next));
  });
  // Both id and uid must match, and every entry that matches goes. isValid is not worked out
  // again.
  on<TeamFormMemberRemoved>([this](const TeamFormMemberRemoved& e, Emitter& emit) {
    TeamFormState next = state();
    std::erase_if(next.members,
                  [&](const Player& p) { return p->id == e.player->id && p->uid == e.player->uid; });
    emit(std::move(next));
  });
  // Clears the name, the status and the messages, but keeps the team and its members.
  on<TeamFormReset>([this](const TeamFormReset&, Emitter& emit) {
    TeamFormState next = state();
    next.name = NameInput::pure();
    next.isValid = false;
    next.status = FormStatus::initial;
    next.nameError.clear();
    next.errorMessage.clear();
    emit(std::move(next));
  });
  on<TeamFormSubmitted>(
      [this](const TeamFormSubmitted& e, Emitter& emit) -> Task<> { co_await onSubmitted(e, emit); });
  // Takes over the team and its name; the member list is filled by a separate
  // TeamFormMembersRequested.
  on<TeamFormEditStarted>([this](const TeamFormEditStarted& e, Emitter& emit) {
    TeamFormState next = state();
    next.team = e.team;
    next.name = NameInput::dirty(e.team->name);
    emit(std::move(next));
  });
  on<TeamFormMembersRequested>([this](const TeamFormMembersRequested& e, Emitter& emit) -> Task<> {
    co_await onMembersRequested(e, emit);
  });
}

Task<> TeamFormController::onMembersRequested(const TeamFormMembersRequested& event, Emitter& emit) {
  // With id 0 nothing is fetched: the players already in the state's team become the members.
  if (event.teamId == 0) {
    TeamFormState next = state();
    next.members = next.team->players;
    emit(std::move(next));
    co_return;
  }
  bool failed = false;
  try {
    // Requests in named variables: GCC 12 mishandles temporaries that live across a co_await.
    const GetTeamPlayersParams request{event.userId, event.teamId};
    auto reading = getTeamPlayers_->call(request);
    std::vector<Player> members = co_await awaitFuture(std::move(reading));
    // Read after the wait, so a name typed during the load is kept; a copy from before it would
    // bring back the old one.
    TeamFormState next = state();
    next.members = std::move(members);
    emit(std::move(next));
  } catch (...) {
    // The error goes no further than this flag, unlike in onSubmitted; the form reports it through
    // the failure state below.
    failed = true;
  }
  if (!failed) co_return;
  TeamFormState next = state();
  next.status = FormStatus::failure;
  next.errorMessage = "Failed to fetch team players";
  emit(std::move(next));
}

Task<> TeamFormController::onSubmitted(const TeamFormSubmitted& event, Emitter& emit) {
  const TeamFormState current = state();
  const std::string members = membersMessage(current.members.size());
  // Name and members are checked together, so one refusal can show both faults: a bad name with
  // one member sets nameError and "Minimum 2 players required!". With enough members errorMessage
  // is empty and the name message stands alone.
  if (!current.name.isValid() || !members.empty()) {
    TeamFormState next = current;
    next.status = FormStatus::failure;
    next.isValid = false;
    next.errorMessage = members;
    if (!current.name.isValid()) next.nameError = nameMessage(current.name, NameOwner::team);
    emit(std::move(next));
    co_return;
  }
  TeamFormState running = current;
  running.status = FormStatus::inProgress;
  // Sent before the save starts, so the dialog can show progress while the coroutine waits.
  emit(running);
  std::exception_ptr failure;
  std::string message;
  try {
    // Built from the state at submission, so edits made during the save are not part of what is
    // saved.
    const SaveTeamParams request{
        running.team.copyWith({.name = running.name.value, .players = running.members}), event.user};
    auto saving = save_->call(request);
    Team saved = co_await awaitFuture(std::move(saving));
    TeamFormState done = state();
    done.status = FormStatus::success;
    done.isValid = true;
    // The use case's returned team replaces the one in the form, and is what listeners read on
    // success.
    done.team = std::move(saved);
    emit(std::move(done));
  } catch (const TeamNameExistsException& duplicate) {
    // A duplicate name is an expected outcome: it gets its own message and is not rethrown.
    message = duplicate.message;
  } catch (...) {
    // Kept so that the failure state can be emitted first and the error passed on afterwards.
    failure = std::current_exception();
    message = kFormSaveFailedMessage;
  }
  // No message was set, so the save went through and its state is already out.
  if (message.empty()) co_return;
  TeamFormState failed = state();
  failed.status = FormStatus::failure;
  failed.isValid = false;
  failed.errorMessage = message;
  emit(std::move(failed));
  // Comes last, as the throw ends the handler: any earlier and the form would stay in progress.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qv
