/*
 * Checks the points and input type a page passes in before they become X01 settings changes; a
 * value that is not offered is dropped silently.
 */
#include "participants/x01_setup_face.h"

#include <algorithm>

namespace qv {

X01SetupFace::X01SetupFace(std::shared_ptr<X01GameController> controller, ParticipantsServices services,
                           QObject* parent)
    : GameSetupFace(std::make_unique<SetupLinkOf<X01Setup>>(std::move(controller)), std::move(services),
                    parent),
      setup_(linkAs<SetupLinkOf<X01Setup>>()) {}

QVariantList X01SetupFace::startScores() const {
  QVariantList scores;
  for (std::int64_t s : x01StartScores) scores.append(int(s));
  return scores;
}

void X01SetupFace::setPoints(int points) {
  // Only listed scores pass: 501 is sent on, 500 is dropped.
  if (std::find(std::begin(x01StartScores), std::end(x01StartScores), points) == std::end(x01StartScores))
    return;
  setup_.changeSettings({.points = std::int64_t(points)});
}

void X01SetupFace::setScoreInputType(int index) {
  // An input type added after darts would be rejected here until this bound moves.
  if (index < 0 || index > int(X01ScoreInputType::darts)) return;
  setup_.changeSettings({.scoreInputType = X01ScoreInputType(index)});
}

}  // namespace qv
