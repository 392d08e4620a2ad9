#pragma once

#include "participants/game_setup_face.h"
#include "participants/game_setup_traits.h"
#include "participants/setup_link.h"

namespace qv {

// The Around-the-clock setup page: the common setup page with the target mode and one dart per
// double. UI thread only.
class AtcSetupFace final : public GameSetupFace {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the Around-the-clock setup route")
  Q_PROPERTY(int targetMode READ targetMode NOTIFY changed)
  Q_PROPERTY(bool oneDartPerDouble READ oneDartPerDouble NOTIFY changed)

 public:
  AtcSetupFace(std::shared_ptr<AtcGameController> controller, ParticipantsServices services,
               QObject* parent = nullptr);

  int targetMode() const { return int(setup_.settings()->targetMode); }
  bool oneDartPerDouble() const { return setup_.settings()->oneDartPerDouble; }

  // Ignored while one dart per double is on: the mode is doubles then.
  Q_INVOKABLE void setTargetMode(int index);
  // On also sets the target mode to doubles; off leaves it as it is.
  Q_INVOKABLE void setOneDartPerDouble(bool on);

 private:
  SetupLinkOf<AtcSetup>& setup_;
};

}  // namespace qv
