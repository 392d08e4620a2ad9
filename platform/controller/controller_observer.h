#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <string_view>
#include <variant>

namespace qv {

class ControllerBase;

// An event type of a controller's family: a small struct with a stable, explicit name.
template <typename E>
concept NamedEvent = requires {
  { E::kTypeName } -> std::convertible_to<std::string_view>;
};

template <typename... Es>
requires(NamedEvent<Es>&&...) std::string_view eventName(const std::variant<Es...>& event) {
  return std::visit([](const auto& e) -> std::string_view { return std::decay_t<decltype(e)>::kTypeName; },
                    event);
}

// One emitted state with the event whose handler emitted it.
class TransitionBase {
 public:
  virtual ~TransitionBase() = default;
  virtual std::string_view eventName() const = 0;
};

template <typename State, typename Event>
class Transition final : public TransitionBase {
 public:
  Transition(const Event& event, const State& current, const State& next)
      : event_(event), current_(current), next_(next) {}
  const Event& event() const { return event_; }
  const State& currentState() const { return current_; }
  const State& nextState() const { return next_; }
  std::string_view eventName() const override { return qv::eventName(event_); }

 private:
  const Event& event_;
  const State& current_;
  const State& next_;
};

// The typed transition of a controller class C, or nullptr when `transition` is of another kind.
template <typename C>
const Transition<typename C::StateType, typename C::EventType>* transitionOf(
    const TransitionBase& transition) {
  return dynamic_cast<const Transition<typename C::StateType, typename C::EventType>*>(&transition);
}

// The global observer of every controller: each emitted state (before it becomes the current one),
// each handler error (before the uncaught-error handler gets it) and each error a controller handled. Install
// it once at start-up, before any controller exists. An observer that throws is reported as an uncaught error
// and the controller goes on. UI thread only.
class ControllerObserver {
 public:
  virtual ~ControllerObserver() = default;
  virtual void onTransition(const ControllerBase& controller, const TransitionBase& transition);
  virtual void onError(const ControllerBase& controller, std::exception_ptr error);
  // An error the controller has answered itself (a failed save told to its waiting caller): it is
  // not a handler error and reaches no uncaught-error handler, but it is worth a report.
  virtual void onHandledError(const ControllerBase& controller, std::exception_ptr error);
};

void setControllerObserver(std::shared_ptr<ControllerObserver> observer);
std::shared_ptr<ControllerObserver> controllerObserver();

}  // namespace qv
