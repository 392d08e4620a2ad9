/*
 * Runs the part of a setup page that all games share, on top of a SetupLink that hides the game's
 * controller. Controller states refresh the participant rows and then notify QML; a started match
 * replaces the page. A start passes the link's checks first and may then wait for the user to
 * load.
 */
#include "participants/game_setup_face.h"

#include <QQmlEngine>

#include "domain/sets_or_legs.h"
#include "participants/participants_face.h"
#include "session/navigator.h"

namespace qv {

std::int64_t legsOrSetsFromText(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok, 10);
  // Empty text lands here too, while " 12 " is trimmed and read as 12.
  if (!ok) return 1;
  return clampSetsOrLegs(value);
}

GameSetupFace::GameSetupFace(std::unique_ptr<SetupLink> link, ParticipantsServices services, QObject* parent)
    : QObject(parent),
      link_(std::move(link)),
      services_(std::move(services)),
      participantModel_(QStringLiteral("uid"),
                        {QStringLiteral("uid"), QStringLiteral("name"), QStringLiteral("color"),
                         QStringLiteral("isTeam"), QStringLiteral("isBot")},
                        this) {
  participantModel_.setRows(link_->participants());
  link_->bind(
      [this] {
        // The rows are replaced before the signal, so a handler of changed() finds the model up to
        // date.
        participantModel_.setRows(link_->participants());
        Q_EMIT changed();
      },
      [this] {
        Q_EMIT matchStarted();
        openMatch();
      });
}

void GameSetupFace::openMatch() {
  Navigator* navigator = Navigator::current();
  // Without the check, a notice arriving while another page is on top would replace that page.
  if (navigator && navigator->isCurrent(Place::gameSetup, game()))
    navigator->replace(Place::match, game(), matchExtra());
}

GameSetupFace::~GameSetupFace() {
  // The wait ends before the link closes, since its callback uses the link.
  userWait_ = {};
  link_->close();
}

QVariantMap GameSetupFace::start() {
  QVariantMap refusal = link_->startRefusal();
  if (!refusal.isEmpty()) return refusal;
  if (!link_->startNeedsUser()) {
    link_->requestStart();
    return {};
  }
  UserController* users = services_.user;
  if (!users) return {{"kind", "noUser"}};
  if (users->state().user) {
    link_->requestStart();
    return {};
  }
  // The match is stored under the user: the start follows as soon as the user is there.
  if (!startPending_) {
    startPending_ = true;
    userWait_ = users->subscribe([this](const UserState& state) {
      if (!state.user) return;
      startPending_ = false;
      Q_EMIT startPendingChanged();
      // The participants may have changed during the wait, so the checks run again; a start
      // refused now is dropped.
      if (link_->startRefusal().isEmpty()) link_->requestStart();
      userWait_.cancel();
    });
    Q_EMIT startPendingChanged();
  }
  return {{"kind", "waitingForUser"}};
}

QObject* GameSetupFace::makeParticipantsFace() {
  auto* face = new ParticipantsFace(services_, link_->chooser());
  // The face has no parent, so the QML engine's garbage collector is what deletes it.
  QQmlEngine::setObjectOwnership(face, QQmlEngine::JavaScriptOwnership);
  return face;
}

}  // namespace qv
