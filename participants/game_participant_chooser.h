/*
 * Translates between the participants screen, which knows only players, teams and bot levels, and
 * one game's controller with its own participant and event types. Reads come straight from the
 * controller's current state and changes go out as events, so nothing is cached here. T supplies
 * the event types and the level rows.
 */
#pragma once

#include <memory>
#include <variant>

#include "participants/game_setup_traits.h"
#include "participants/participant_chooser.h"

namespace qv {

// The chooser of a setup page over its own game controller, for the game type `T` names.
template <class T>
class GameParticipantChooser final : public ParticipantChooser {
 public:
  using Controller = typename T::Controller;
  using Participant = typename Controller::Participant;

  explicit GameParticipantChooser(std::shared_ptr<Controller> controller)
      : controller_(std::move(controller)) {}

  std::vector<ChosenParticipant> participants() const override {
    std::vector<ChosenParticipant> out;
    for (const auto& [uid, participant] : controller_->state().game->participants) {
      const auto* bot = participant.bot();
      // A level of 0 goes with isBot false, since only a bot carries a level.
      out.push_back({uid, participant.name(), bot != nullptr, bot ? (*bot)->level : 0});
    }
    return out;
  }

  void addParticipants(const std::vector<KeptParticipant>& chosen, int botLevel) override {
    std::vector<ParticipantChoice<Participant>> choices;
    for (const KeptParticipant& kept : chosen) {
      // The generic lambda is instantiated for both Player and Team, each building a choice in the
      // order picked.
      std::visit([&](const auto& p) { choices.emplace_back(p); }, kept);
    }
    if (botLevel > 0) {
      choices.emplace_back(Participant(ParticipantKinds<Participant>::Bot::withLevel(botLevel)));
    }
    // Everything travels in one event, with the bot last.
    controller_->add(typename T::ParticipantsAdded{std::move(choices)});
  }

  void removeParticipant(const std::string& uid) override {
    // The event needs the participant itself, not its uid, so it is looked up first; a uid no
    // longer in the game sends nothing.
    if (const Participant* participant = controller_->state().game->participants.get(uid)) {
      controller_->add(typename T::ParticipantRemoved{*participant});
    }
  }

  std::vector<BotLevelInfoRow> botLevelInfo(int level) const override { return T::botLevelInfo(level); }

 private:
  std::shared_ptr<Controller> controller_;
};

using X01ParticipantChooser = GameParticipantChooser<X01Setup>;
using CricketParticipantChooser = GameParticipantChooser<CricketSetup>;
using AtcParticipantChooser = GameParticipantChooser<AtcSetup>;

}  // namespace qv
