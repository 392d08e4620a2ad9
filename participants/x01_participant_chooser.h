/*
 * Fits the general participant chooser interface to X01: reads and changes go through one shared
 * controller, while bot level rows depend on the level alone.
 */
#pragma once

#include <memory>

#include "engines/controllers/x01_game_controller.h"
#include "participants/participant_chooser.h"

namespace qv {

// The chooser of an X01 setup page over its own game controller.
class X01ParticipantChooser final : public ParticipantChooser {
 public:
  explicit X01ParticipantChooser(std::shared_ptr<X01GameController> controller) : controller_(std::move(controller)) {}

  std::vector<ChosenParticipant> participants() const override;
  void addParticipants(const std::vector<KeptParticipant>& chosen, int botLevel) override;
  void removeParticipant(const std::string& uid) override;
  std::vector<BotLevelInfoRow> botLevelInfo(int level) const override { return x01BotLevelInfoRows(level); }

 private:
  // Shared ownership keeps the controller alive for this chooser, which uses it without a null
  // check.
  std::shared_ptr<X01GameController> controller_;
};

}  // namespace qv
