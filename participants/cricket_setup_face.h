#pragma once

#include <QStringList>

#include "participants/game_setup_face.h"
#include "participants/game_setup_traits.h"
#include "participants/setup_link.h"

namespace qv {

// The Cricket setup page: the common setup page with the target numbers in play. UI thread only.
class CricketSetupFace final : public GameSetupFace {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the Cricket setup route")
  // Every target number's text, in the settings' order, and those in play.
  Q_PROPERTY(QStringList targetNumbers READ targetNumbers NOTIFY changed)
  Q_PROPERTY(QStringList enabledTargetNumbers READ enabledTargetNumbers NOTIFY changed)

 public:
  CricketSetupFace(std::shared_ptr<CricketGameController> controller, ParticipantsServices services,
                   QObject* parent = nullptr);

  QStringList targetNumbers() const;
  QStringList enabledTargetNumbers() const;
  // Puts exactly the numbers of `enabled` in play, each keeping whether it is closed. A game with no
  // number in play could never be won, so an empty choice is refused (false) and nothing is sent.
  Q_INVOKABLE bool setTargetNumbers(const QStringList& enabled);

 private:
  SetupLinkOf<CricketSetup>& setup_;
};

}  // namespace qv
