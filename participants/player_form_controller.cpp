/*
 * Keeps the state of a form that creates or edits one player and saves it. Each event handler
 * copies the current state, changes what it concerns and emits the copy. Submitting goes through
 * inProgress to success or failure, and a success carries the player as the save returned it.
 */
#include "participants/player_form_controller.h"

#include <exception>

#include "repositories/participants/participant_name_exists.h"

namespace qv {

PlayerFormController::PlayerFormController(std::shared_ptr<SavePlayerUseCase> save,
                                           std::shared_ptr<Scheduler> scheduler)
    : Controller(PlayerFormState{}, std::move(scheduler)), save_(std::move(save)) {
  on<PlayerFormNameChanged>([this](const PlayerFormNameChanged& e, Emitter& emit) {
    PlayerFormState next = state();
    next.name = e.name;
    next.isValid = e.name.isValid();
    next.errorMessage = nameMessage(e.name, NameOwner::player);
    emit(std::move(next));
  });
  on<PlayerFormReset>([this](const PlayerFormReset&, Emitter& emit) {
    PlayerFormState next = state();
    next.name = NameInput::pure();
    next.isValid = false;
    next.status = FormStatus::initial;
    emit(std::move(next));
  });
  on<PlayerFormSubmitted>(
      [this](const PlayerFormSubmitted& e, Emitter& emit) -> Task<> { co_await onSubmitted(e, emit); });
  on<PlayerFormEditStarted>([this](const PlayerFormEditStarted& e, Emitter& emit) {
    PlayerFormState next = state();
    next.player = e.player;
    // Marked dirty, so the stored name counts as input already given.
    next.name = NameInput::dirty(e.player->name);
    emit(std::move(next));
  });
}

Task<> PlayerFormController::onSubmitted(const PlayerFormSubmitted& event, Emitter& emit) {
  // Asks the name itself rather than the isValid flag, which starting an edit leaves alone; an
  // edit submitted without typing can therefore still be saved.
  if (!state().name.isValid()) {
    PlayerFormState next = state();
    next.status = FormStatus::failure;
    next.isValid = false;
    next.errorMessage = nameMessage(next.name, NameOwner::player);
    emit(std::move(next));
    co_return;
  }
  PlayerFormState running = state();
  running.status = FormStatus::inProgress;
  emit(running);
  std::exception_ptr failure;
  std::string message;
  try {
    // The request in a named variable: GCC 12 mishandles temporaries that live across a co_await.
    const SavePlayerParams request{running.player.copyWith({.name = running.name.value}), event.user};
    auto saving = save_->call(request);
    Player saved = co_await awaitFuture(std::move(saving));
    // Read afresh after the wait, so a name typed during the save is kept; the request itself used
    // the snapshot in running.
    PlayerFormState done = state();
    done.status = FormStatus::success;
    done.isValid = true;
    done.player = std::move(saved);
    emit(std::move(done));
  } catch (const PlayerNameExistsException& duplicate) {
    // A taken name is an ordinary answer for the user, so it is shown and not rethrown.
    message = duplicate.message;
  } catch (...) {
    failure = std::current_exception();
    // PlayerDialogFace::errorKey() compares with this exact text, so it has to reach the state
    // unchanged.
    message = kFormSaveFailedMessage;
  }
  if (message.empty()) co_return;
  PlayerFormState failed = state();
  failed.status = FormStatus::failure;
  failed.errorMessage = message;
  emit(std::move(failed));
  // Rethrown only after the failed state is out, so the form does not stay in progress.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace qv
