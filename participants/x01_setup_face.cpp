#include "participants/x01_setup_face.h"

#include <QColor>
#include <algorithm>

#include "domain/value/random_source.h"
#include "participants/participants_face.h"
#include "participants/setup_checks.h"
#include "participants/x01_participant_chooser.h"

namespace qv {

std::int64_t legsOrSetsFromText(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return 1;
  return std::clamp<qlonglong>(value, 1, 99);
}

X01SetupFace::X01SetupFace(std::shared_ptr<X01GameController> controller, ParticipantsServices services,
                           QObject* parent)
    : QObject(parent), controller_(std::move(controller)), services_(std::move(services)) {
  states_ = controller_->subscribe([this](const X01GameState& state) {
    if (pending_ && state.game->settings == *pending_) pending_.reset();
    Q_EMIT changed();
  });
  notices_ = controller_->uiChannel()->listenTo(controller_.get(), [this](const X01UiNotice& notice) {
    if (std::holds_alternative<X01MatchStartedNotice>(notice)) Q_EMIT matchStarted();
  });
}

X01SetupFace::~X01SetupFace() {
  notices_ = {};
  states_ = {};
  controller_->close();
}

QVariantList X01SetupFace::startScores() const {
  QVariantList scores;
  for (std::int64_t s : x01StartScores) scores.append(int(s));
  return scores;
}

QVariantList X01SetupFace::participants() const {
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

void X01SetupFace::changeSettings(X01GameSettings::Copy copy) {
  const X01GameSettings next = settings().copyWith(std::move(copy));
  if (next == settings()) return;
  send(next);
}

void X01SetupFace::send(X01GameSettings next) {
  pending_ = next;
  controller_->add(X01SettingsChanged{std::move(next)});
  Q_EMIT changed();
}

void X01SetupFace::setSets(const QString& text) { changeSettings({.sets = legsOrSetsFromText(text)}); }
void X01SetupFace::setLegs(const QString& text) { changeSettings({.legs = legsOrSetsFromText(text)}); }

void X01SetupFace::setPoints(int points) {
  if (std::find(std::begin(x01StartScores), std::end(x01StartScores), points) == std::end(x01StartScores)) return;
  changeSettings({.points = std::int64_t(points)});
}

void X01SetupFace::setWinType(int index) {
  if (index < 0 || index > int(WinType::firstTo)) return;
  changeSettings({.winType = WinType(index)});
}

void X01SetupFace::setScoreInputType(int index) {
  if (index < 0 || index > int(X01ScoreInputType::darts)) return;
  changeSettings({.scoreInputType = X01ScoreInputType(index)});
}

void X01SetupFace::setDoubleIn(bool on) {
  send(settings().copyWith({.doubleIn = on}));
}
void X01SetupFace::setDoubleOut(bool on) {
  send(settings().copyWith({.doubleOut = on}));
}
void X01SetupFace::setTwoLegsDifference(bool on) {
  send(settings().copyWith({.twoLegsDifference = on}));
}

std::vector<IX01Participant> X01SetupFace::lineup() const {
  std::vector<IX01Participant> out;
  for (const auto& [uid, p] : controller_->state().game->participants) out.push_back(p);
  return out;
}

void X01SetupFace::moveParticipant(int from, int to) {
  std::vector<IX01Participant> order = lineup();
  const int count = int(order.size());
  if (from == to || from < 0 || from >= count) return;
  to = std::clamp(to, 0, count - 1);
  IX01Participant moved = order[std::size_t(from)];
  order.erase(order.begin() + from);
  order.insert(order.begin() + to, std::move(moved));
  controller_->add(X01ParticipantsSet{std::move(order)});
}

void X01SetupFace::removeParticipant(int index) {
  const std::vector<IX01Participant> order = lineup();
  if (index < 0 || index >= int(order.size())) return;
  controller_->add(X01ParticipantRemoved{order[std::size_t(index)]});
}

void X01SetupFace::shuffleParticipants() {
  std::vector<IX01Participant> order = lineup();
  if (order.size() < 2) return;
  RandomSource& random = defaultRandom();
  for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[random.nextUint64() % (i + 1)]);
  controller_->add(X01ParticipantsSet{std::move(order)});
}

QVariantMap X01SetupFace::start() {
  const auto& participants = controller_->state().game->participants;
  if (participants.empty() || hasOnlyBots(participants)) return {{"kind", "needHuman"}};
  const DuplicateParticipantResult duplicate = findDuplicateParticipant(participants);
  if (duplicate.found) {
    return {{"kind", "duplicate"},
            {"player", QString::fromStdString(duplicate.playerName)},
            {"team", QString::fromStdString(duplicate.teamName)}};
  }
  controller_->add(X01MatchStartRequested{});
  return {};
}

QObject* X01SetupFace::makeParticipantsFace() {
  auto* face = new ParticipantsFace(services_, std::make_shared<X01ParticipantChooser>(controller_));
  QQmlEngine::setObjectOwnership(face, QQmlEngine::JavaScriptOwnership);
  return face;
}

QVariant X01SetupFace::matchExtra() const { return QVariant::fromValue(controller_); }

}  // namespace qv
