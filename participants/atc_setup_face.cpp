/*
 * Adds the Around-the-clock settings to the common setup page, reading and sending them through
 * the same link the base class owns.
 */
#include "participants/atc_setup_face.h"

namespace qv {

// The base takes ownership of the link first, so setup_ can then refer to that object for as long
// as the face lives.
AtcSetupFace::AtcSetupFace(std::shared_ptr<AtcGameController> controller, ParticipantsServices services,
                           QObject* parent)
    : GameSetupFace(std::make_unique<SetupLinkOf<AtcSetup>>(std::move(controller)), std::move(services),
                    parent),
      setup_(linkAs<SetupLinkOf<AtcSetup>>()) {}

void AtcSetupFace::setTargetMode(int index) {
  if (oneDartPerDouble() || index < 0 || index > int(AtcTargetMode::trebles)) return;
  setup_.changeSettings({.targetMode = AtcTargetMode(index)});
}

// Both fields go out in one settings object. Turning it off after trebles had been replaced by
// doubles leaves doubles chosen.
void AtcSetupFace::setOneDartPerDouble(bool on) {
  const AtcGameSettings& current = setup_.settings();
  setup_.sendSettings(current.copyWith(
      {.targetMode = on ? AtcTargetMode::doubles : current->targetMode, .oneDartPerDouble = on}));
}

}  // namespace qv
