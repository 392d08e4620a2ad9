#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "domain/player.h"
#include "domain/user.h"
#include "participants/form_status.h"
#include "participants/name_input.h"
#include "platform/controller/controller.h"
#include "repositories/participants/participants_use_cases.h"

namespace qv {

struct PlayerFormState {
  Player player;
  NameInput name;
  FormStatus status = FormStatus::initial;
  bool isValid = false;
  std::string errorMessage;
};

struct PlayerFormNameChanged {
  static constexpr std::string_view kTypeName = "PlayerFormNameChanged";
  NameInput name;
};
struct PlayerFormReset {
  static constexpr std::string_view kTypeName = "PlayerFormReset";
};
struct PlayerFormSubmitted {
  static constexpr std::string_view kTypeName = "PlayerFormSubmitted";
  User user;
};
struct PlayerFormEditStarted {
  static constexpr std::string_view kTypeName = "PlayerFormEditStarted";
  Player player;
};
using PlayerFormEvent =
    std::variant<PlayerFormNameChanged, PlayerFormReset, PlayerFormSubmitted, PlayerFormEditStarted>;

// The form behind the player dialog: the name checked by the one name rule, the save, and the
// messages to show. A duplicate name and any other failed save end in `failure` with a message
// (the other failure also reaches the observer), so the dialog never stays on its progress view.
// A factory: one per dialog. UI thread only.
class PlayerFormController final : public Controller<PlayerFormState, PlayerFormEvent> {
 public:
  static constexpr std::string_view kTypeName = "PlayerFormController";
  std::string_view typeName() const override { return kTypeName; }

  explicit PlayerFormController(std::shared_ptr<SavePlayerUseCase> save,
                                std::shared_ptr<Scheduler> scheduler = nullptr);

 private:
  Task<> onSubmitted(const PlayerFormSubmitted& event, Emitter& emit);

  std::shared_ptr<SavePlayerUseCase> save_;
};

}  // namespace qv
