#include "app/routing/x01_match_leave.h"

namespace qv {
namespace {

X01GameController* controllerOf(const QVariant& extra) {
  if (!extra.canConvert<std::shared_ptr<X01GameController>>()) return nullptr;
  return extra.value<std::shared_ptr<X01GameController>>().get();
}

}  // namespace

MatchLeavePolicy x01MatchLeavePolicy(std::function<std::optional<User>()> currentUser) {
  MatchLeavePolicy policy;
  policy.gameType = QStringLiteral("x01");
  policy.isMatch = [](const QVariant& extra) { return controllerOf(extra) != nullptr; };
  policy.isFinished = [](const QVariant& extra) {
    const X01GameController* controller = controllerOf(extra);
    return controller != nullptr && controller->state().game->status == GameStatus::finished;
  };
  policy.saveAndLeave = [currentUser = std::move(currentUser)](const QVariant& extra) -> QFuture<bool> {
    X01GameController* controller = controllerOf(extra);
    const std::optional<User> user = currentUser();
    if (controller == nullptr || !user) return QtFuture::makeReadyFuture(false);
    auto completer = std::make_shared<X01SaveCompleter>();
    controller->add(X01SaveGameRequested{*user, completer});
    return completer->future();
  };
  return policy;
}

}  // namespace qv
