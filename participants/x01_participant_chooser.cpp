/*
 * Translates between the chooser's general rows and the X01 game: the list is read from the
 * controller's current state, while additions and removals are sent to the controller as events.
 */
#include "participants/x01_participant_chooser.h"

namespace qv {

std::vector<ChosenParticipant> X01ParticipantChooser::participants() const {
  std::vector<ChosenParticipant> out;
  for (const auto& [uid, participant] : controller_->state().game->participants) {
    const X01Bot* bot = participant.bot();
    out.push_back({uid, participant.name(), bot != nullptr, bot ? (*bot)->level : 0});
  }
  return out;
}

void X01ParticipantChooser::addParticipants(const std::vector<KeptParticipant>& chosen, int botLevel) {
  std::vector<X01ParticipantChoice> choices;
  for (const KeptParticipant& kept : chosen) {
    std::visit([&](const auto& p) { choices.emplace_back(p); }, kept);
  }
  // A level of 0 or less means no bot; a bot comes after the kept participants.
  if (botLevel > 0) choices.emplace_back(IX01Participant(X01Bot({.level = std::int64_t(botLevel), .name = botName(botLevel)})));
  controller_->add(X01ParticipantsAdded{std::move(choices)});
}

void X01ParticipantChooser::removeParticipant(const std::string& uid) {
  // The event carries the whole participant, so the uid is looked up first, and a null result
  // sends nothing.
  if (const IX01Participant* participant = controller_->state().game->participants.get(uid))
    controller_->add(X01ParticipantRemoved{*participant});
}

}  // namespace qv
