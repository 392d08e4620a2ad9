/*
 * Lets the Cricket setup page list the target numbers and choose which are in play. Both lists and
 * the update walk the settings' own map, so they share its order, and a change goes back to the
 * controller as a whole new map through the link.
 */
#include "participants/cricket_setup_face.h"

namespace qv {

CricketSetupFace::CricketSetupFace(std::shared_ptr<CricketGameController> controller,
                                   ParticipantsServices services, QObject* parent)
    : GameSetupFace(std::make_unique<SetupLinkOf<CricketSetup>>(std::move(controller)), std::move(services),
                    parent),
      setup_(linkAs<SetupLinkOf<CricketSetup>>()) {}

QStringList CricketSetupFace::targetNumbers() const {
  QStringList out;
  for (const auto& [number, status] : setup_.settings()->targetNumbers) out << QString::fromStdString(number);
  return out;
}

QStringList CricketSetupFace::enabledTargetNumbers() const {
  QStringList out;
  for (const auto& [number, status] : setup_.settings()->targetNumbers) {
    if (status->enabled) out << QString::fromStdString(number);
  }
  return out;
}

bool CricketSetupFace::setTargetNumbers(const QStringList& enabled) {
  // The map is rebuilt from the settings' numbers, so a text in enabled that the settings lack is
  // ignored. With 20 and 19 in the settings, {"19", "7"} turns 19 on and 20 off, while {"7"} alone
  // leaves any false.
  OrderedMap<std::string, CricketTargetNumberStatus> next;
  bool any = false;
  for (const auto& [number, status] : setup_.settings()->targetNumbers) {
    const bool on = enabled.contains(QString::fromStdString(number));
    any = any || on;
    next.set(number, status.copyWith({.enabled = on}));
  }
  if (!any) return false;
  // Every confirmation is sent, also one that changes nothing.
  setup_.sendSettings(setup_.settings().copyWith({.targetNumbers = std::move(next)}));
  return true;
}

}  // namespace qv
