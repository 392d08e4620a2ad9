#include "platform/controller/controller_observer.h"

#include <utility>

namespace qv {
namespace {

std::shared_ptr<ControllerObserver>& installedObserver() {
  static std::shared_ptr<ControllerObserver> observer;
  return observer;
}

}  // namespace

void ControllerObserver::onTransition(const ControllerBase&, const TransitionBase&) {}
void ControllerObserver::onError(const ControllerBase&, std::exception_ptr) {}
void ControllerObserver::onHandledError(const ControllerBase&, std::exception_ptr) {}

void setControllerObserver(std::shared_ptr<ControllerObserver> observer) {
  installedObserver() = std::move(observer);
}

std::shared_ptr<ControllerObserver> controllerObserver() { return installedObserver(); }

}  // namespace qv
