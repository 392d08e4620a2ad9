/*
 * Links a player form controller to the dialog and to the screen's tables. QML calls become form
 * events, and each form state comes back as changed(). The first successful state is also passed
 * on to the list controllers before the dialog is asked to close.
 */
#include "participants/player_dialog_face.h"

namespace qv {

PlayerDialogFace::PlayerDialogFace(std::shared_ptr<PlayerFormController> form,
                                   std::shared_ptr<PlayersTableController> players,
                                   std::shared_ptr<TeamsTableController> teams, UserController* user,
                                   std::optional<Player> edited, QObject* parent)
    : QObject(parent),
      form_(std::move(form)),
      players_(std::move(players)),
      teams_(std::move(teams)),
      user_(user),
      isEdit_(edited.has_value()) {
  states_ = form_->subscribe([this](const PlayerFormState& state) {
    // Typing after a save keeps the success status, so without reported_ the player would be added
    // again.
    if (state.status == FormStatus::success && !reported_) {
      reported_ = true;
      if (isEdit_) {
        players_->add(PlayersTablePlayerUpdated{state.player});
        // Teams hold their members as players, so an edit must reach them too; a new player is in
        // no team yet.
        if (teams_) teams_->add(TeamsTablePlayerUpdated{state.player});
      } else {
        players_->add(PlayersTablePlayerAdded{state.player});
      }
      Q_EMIT changed();
      Q_EMIT closeRequested();
      return;
    }
    Q_EMIT changed();
  });
  if (user_) userStates_ = user_->subscribe([this](const UserState&) { Q_EMIT changed(); });
  // Sent after subscribing, so the state with the filled-in name reaches the handler above.
  if (edited) form_->add(PlayerFormEditStarted{*edited});
}

PlayerDialogFace::~PlayerDialogFace() { form_->close(); }

void PlayerDialogFace::setName(const QString& text) {
  form_->add(PlayerFormNameChanged{NameInput::dirty(text.toStdString())});
}

void PlayerDialogFace::clearName() { form_->add(PlayerFormNameChanged{NameInput::pure()}); }

void PlayerDialogFace::submit() {
  // Guards the dereference below, whatever state the button was in.
  if (!canSubmit()) return;
  form_->add(PlayerFormSubmitted{*user_->state().user});
}

void PlayerDialogFace::cancel() {
  form_->add(PlayerFormReset{});
  Q_EMIT closeRequested();
}

}  // namespace qv
