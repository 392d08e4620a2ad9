/*
 * Turns controller callbacks into journal entries and error reports. On a transition the
 * controller itself is asked, through its GameReplaySource side, for the step to record, which
 * then either opens a session or updates the game and adds an entry. Both error callbacks build
 * their tags with the same helper. The log and the reporter may each be null, which turns off that
 * half alone.
 */
#include "session/app_controller_observer.h"

#include <string>
#include <utility>

#include "platform/controller/controller_base.h"
#include "session/game_replay_log.h"
#include "session/game_replay_source.h"

namespace qv {

AppControllerObserver::AppControllerObserver(std::shared_ptr<GameReplayLog> log,
                                             std::shared_ptr<ControllerErrorReporter> reporter)
    : log_(std::move(log)), reporter_(std::move(reporter)) {}

void AppControllerObserver::onTransition(const ControllerBase& controller, const TransitionBase& transition) {
  // A cross-cast between unrelated bases: a controller that does not implement GameReplaySource
  // gives null and is left out of the journal.
  const auto* source = dynamic_cast<const GameReplaySource*>(&controller);
  if (!source || !log_) return;
  try {
    auto step = source->replayStep(transition);
    if (!step) return;
    const std::string gameType(source->replayGameType());
    // startSession adds its own "GameStarted" entry, so only the other branch calls addEntry.
    if (step->matchStart) {
      log_->startSession(step->game, gameType);
    } else {
      const std::string action(transition.eventName());
      log_->updateGame(step->game, gameType);
      log_->addEntry(action, "Turn action dispatched: " + action, gameType);
    }
  } catch (...) {
    // A diagnostics journal must never disturb the game it records.
  }
}

namespace {

ControllerErrorReporter::Tags controllerTags(const ControllerBase& controller) {
  const std::string_view name = controller.typeName();
  // The name is a view that need not be null-terminated, so its size is passed along.
  return {{QStringLiteral("mechanism"), QString::fromLatin1(AppControllerObserver::kMechanism)},
          {QString::fromLatin1(AppControllerObserver::kMechanism),
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))}};
}

}  // namespace

void AppControllerObserver::onError(const ControllerBase& controller, std::exception_ptr error) {
  if (!reporter_) return;
  reporter_->report(error, controllerTags(controller));
}

void AppControllerObserver::onHandledError(const ControllerBase& controller, std::exception_ptr error) {
  if (!reporter_) return;
  auto tags = controllerTags(controller);
  tags.insert(QStringLiteral("handled"), QStringLiteral("yes"));
  reporter_->report(error, tags);
}

}  // namespace qv
