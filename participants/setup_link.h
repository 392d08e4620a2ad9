/*
 * Gives a setup page one interface over the controller of any game type, with the types and
 * constants of that game taken from the traits `T`. Reads come from the controller's state, except
 * that settings still on their way are read from a pending copy. Changes to the line-up are made
 * on a copied list and sent back as events, so the state itself is not edited here. bind()
 * connects the page to new states and to the start notice, and close() ends both connections and
 * the controller.
 */
#pragma once

#include <QColor>
#include <algorithm>
#include <optional>
#include <variant>

#include "domain/value/random_source.h"
#include "participants/game_participant_chooser.h"
#include "participants/game_setup_face.h"
#include "participants/game_setup_traits.h"
#include "participants/setup_checks.h"

namespace qv {

// A setup page's link to its own controller of the game type `T` names. Every change is an event
// to the controller; the settings shown are the last ones sent until the controller has taken
// them, so quick changes in a row each build on the one before.
template <class T>
class SetupLinkOf final : public SetupLink {
 public:
  using Controller = typename T::Controller;
  using Participant = typename Controller::Participant;
  using Settings = typename Controller::Settings;

  explicit SetupLinkOf(std::shared_ptr<Controller> controller) : controller_(std::move(controller)) {}

  // The reference points into the pending copy or the controller's state, so it should not be kept
  // across a change of settings or a new state.
  const Settings& settings() const { return pending_ ? *pending_ : controller_->state().game->settings; }
  // A copy with the changed options; nothing is sent when it equals the settings shown.
  void changeSettings(typename Settings::Copy copy) {
    Settings next = settings().copyWith(std::move(copy));
    if (next == settings()) return;
    sendSettings(std::move(next));
  }
  void sendSettings(Settings next) {
    // Stored before the event goes out, so the next change starts from it: setSets(3) followed at
    // once by setLegs(5) sends settings with both values.
    pending_ = next;
    controller_->add(typename T::SettingsChanged{std::move(next)});
    // Empty until bind() has run, hence the check.
    if (changed_) changed_();
  }

  // Both callbacks must be callable, since the subscriptions call them without a check.
  void bind(std::function<void()> changed, std::function<void()> matchStarted) override {
    changed_ = std::move(changed);
    states_ = controller_->subscribe([this](const typename Controller::State& state) {
      // Dropped when the state has caught up with the last settings sent. A state that answers the
      // first of two differing quick changes does not match, so the page keeps showing the second.
      if (pending_ && state.game->settings == *pending_) pending_.reset();
      changed_();
    });
    notices_ = controller_->uiChannel()->listenTo(
        controller_.get(),
        [started = std::move(matchStarted)](const typename Controller::UiChannel::Notice& notice) {
          if (std::holds_alternative<typename T::StartedNotice>(notice)) started();
        });
  }

  std::int64_t sets() const override { return settings()->sets; }
  std::int64_t legs() const override { return settings()->legs; }
  int winType() const override { return int(settings()->winType); }
  void setSets(std::int64_t sets) override { changeSettings({.sets = sets}); }
  void setLegs(std::int64_t legs) override { changeSettings({.legs = legs}); }
  void setWinType(int index) override {
    // The index comes from the page as a plain number, so it is checked before the cast to the
    // enum; firstTo is the highest value taken.
    if (index < 0 || index > int(WinType::firstTo)) return;
    changeSettings({.winType = WinType(index)});
  }

  QVariantList participants() const override {
    QVariantList out;
    for (const auto& [uid, p] : controller_->state().game->participants) {
      out.append(QVariantMap{{"uid", QString::fromStdString(uid)},
                             {"name", QString::fromStdString(p.name())},
                             {"color", QColor::fromRgba(p.color().argb).name(QColor::HexArgb)},
                             {"isTeam", p.isTeam()},
                             {"isBot", p.isBot()}});
    }
    return out;
  }

  // `to` is the place in the finished order. Moving 0 to 2 in A B C D first leaves B C D, then
  // inserts A at 2, giving B C A D. A target past the end is clamped to the last place, while a
  // bad `from` changes nothing.
  void moveParticipant(int from, int to) override {
    std::vector<Participant> order = lineup();
    const int count = int(order.size());
    if (from == to || from < 0 || from >= count) return;
    to = std::clamp(to, 0, count - 1);
    Participant moved = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, std::move(moved));
    controller_->add(typename T::ParticipantsSet{std::move(order)});
  }

  void removeParticipant(int index) override {
    const std::vector<Participant> order = lineup();
    if (index < 0 || index >= int(order.size())) return;
    controller_->add(typename T::ParticipantRemoved{order[std::size_t(index)]});
  }

  void shuffleParticipants() override {
    std::vector<Participant> order = lineup();
    // Besides sparing a pointless event, this keeps size() - 1 below from wrapping round on an
    // empty line-up.
    if (order.size() < 2) return;
    RandomSource& random = defaultRandom();
    // A Fisher-Yates shuffle from the back: place i swaps with one of 0 to i, itself included.
    // With three entries it picks among three, then among two.
    for (std::size_t i = order.size() - 1; i > 0; --i)
      std::swap(order[i], order[random.nextUint64() % (i + 1)]);
    controller_->add(typename T::ParticipantsSet{std::move(order)});
  }

  // An empty map means that nothing stands in the way of a start. Otherwise `kind` names the
  // reason, and a duplicate also carries the player and the team where the second meeting was.
  QVariantMap startRefusal() const override {
    const auto& participants = controller_->state().game->participants;
    if (participants.empty() || hasOnlyBots(participants)) return {{"kind", "needHuman"}};
    const DuplicateParticipantResult duplicate = findDuplicateParticipant(participants);
    if (!duplicate.found) return {};
    return {{"kind", "duplicate"},
            {"player", QString::fromStdString(duplicate.playerName)},
            {"team", QString::fromStdString(duplicate.teamName)}};
  }
  bool startNeedsUser() const override { return T::kStartNeedsUser; }
  void requestStart() override { controller_->add(typename T::StartRequested{}); }

  std::shared_ptr<ParticipantChooser> chooser() const override {
    return std::make_shared<GameParticipantChooser<T>>(controller_);
  }
  QVariant matchExtra() const override { return QVariant::fromValue(controller_); }
  GameType game() const override { return T::kGame; }

  // The subscriptions are let go before the controller is closed, so the page's callbacks are no
  // longer tied to it by then.
  void close() override {
    notices_ = {};
    states_ = {};
    controller_->close();
  }

 private:
  // Copies the participants in the map's order, so an index from participants() means the same
  // entry here.
  std::vector<Participant> lineup() const {
    std::vector<Participant> out;
    for (const auto& [uid, p] : controller_->state().game->participants) out.push_back(p);
    return out;
  }

  // Shared with the choosers and with matchExtra(), so the controller object can outlive this
  // link.
  std::shared_ptr<Controller> controller_;
  // Holds a value while the last settings sent have not yet appeared in a state.
  std::optional<Settings> pending_;
  std::function<void()> changed_;
  // Declared after the callback and the controller, so both subscriptions are destroyed before
  // what they use.
  Subscription states_;
  Subscription notices_;
};

}  // namespace qv
