#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/player.h"
#include "domain/team.h"
#include "domain/user.h"
#include "participants/form_status.h"
#include "participants/name_input.h"
#include "platform/controller/controller.h"
#include "repositories/participants/participants_use_cases.h"

namespace qv {

struct TeamFormState {
  Team team;
  NameInput name;
  std::vector<Player> members;
  FormStatus status = FormStatus::initial;
  bool isValid = false;
  std::string errorMessage;
  std::string nameError;
};

struct TeamFormNameChanged {
  static constexpr std::string_view kTypeName = "TeamFormNameChanged";
  NameInput name;
};
struct TeamFormMemberAdded {
  static constexpr std::string_view kTypeName = "TeamFormMemberAdded";
  Player player;
};
struct TeamFormMembersSet {
  static constexpr std::string_view kTypeName = "TeamFormMembersSet";
  std::vector<Player> members;
};
struct TeamFormMemberRemoved {
  static constexpr std::string_view kTypeName = "TeamFormMemberRemoved";
  Player player;
};
struct TeamFormReset {
  static constexpr std::string_view kTypeName = "TeamFormReset";
};
struct TeamFormSubmitted {
  static constexpr std::string_view kTypeName = "TeamFormSubmitted";
  User user;
};
struct TeamFormEditStarted {
  static constexpr std::string_view kTypeName = "TeamFormEditStarted";
  Team team;
};
struct TeamFormMembersRequested {
  static constexpr std::string_view kTypeName = "TeamFormMembersRequested";
  std::int64_t userId = 0;
  std::int64_t teamId = 0;
};
using TeamFormEvent =
    std::variant<TeamFormNameChanged, TeamFormMemberAdded, TeamFormMembersSet, TeamFormMemberRemoved,
                 TeamFormReset, TeamFormSubmitted, TeamFormEditStarted, TeamFormMembersRequested>;

// The form behind the team dialog: the name (the one name rule), the members in their order, the
// save and the messages. A team is saved with two or more members only; a failed save ends in
// `failure` with a message. A factory: one per dialog. UI thread only.
class TeamFormController final : public Controller<TeamFormState, TeamFormEvent> {
 public:
  static constexpr std::string_view kTypeName = "TeamFormController";
  std::string_view typeName() const override { return kTypeName; }

  TeamFormController(std::shared_ptr<SaveTeamUseCase> save,
                     std::shared_ptr<GetTeamPlayersUseCase> getTeamPlayers,
                     std::shared_ptr<Scheduler> scheduler = nullptr);

 private:
  Task<> onSubmitted(const TeamFormSubmitted& event, Emitter& emit);
  Task<> onMembersRequested(const TeamFormMembersRequested& event, Emitter& emit);

  std::shared_ptr<SaveTeamUseCase> save_;
  std::shared_ptr<GetTeamPlayersUseCase> getTeamPlayers_;
};

}  // namespace qv
