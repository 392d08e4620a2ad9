/*
 * Presents an around-the-clock match to the UI as readable values, signals and actions. On each
 * state change the controller reports, the participant rows are rebuilt and the changed signal
 * goes out; one-off notices from the UI channel become signals of their own. Key presses travel
 * the other way, as events added to the controller, and this class does not alter the game itself.
 * The getters for the shown participant follow the one picked for viewing, or else the one whose
 * turn it is.
 */
#include "screens/game/atc_match_face.h"

#include "engines/atc/atc_rules.h"
#include "engines/match/match_flow.h"
#include "engines/notation/participant_initials.h"
#include "screens/game/atc_target_view.h"
#include "screens/game/match_participants.h"
#include "session/navigator.h"

namespace qv {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The cast turns each element, an enum value included, into a plain int; the list keeps the
// array's order and length.
template <std::size_t N, class T>
QVariantList listOf(const std::array<T, N>& values) {
  QVariantList list;
  for (const T& value : values) list.append(static_cast<int>(value));
  return list;
}

}  // namespace

QVariant AtcMatchFace::statsParticipants() const { return statsParticipantsOf(game()); }

// Without a current navigator nothing is opened.
void AtcMatchFace::openStatistics() const {
  if (Navigator* navigator = Navigator::current())
    navigator->push(Place::matchStats, GameType::aroundTheClock, statsParticipants());
}

AtcMatchFace::AtcMatchFace(std::shared_ptr<AtcGameController> controller,
                           std::shared_ptr<AtcGameUiChannel> channel, QObject* parent)
    : QObject(parent),
      controller_(std::move(controller)),
      participantModel_(QStringLiteral("uid"), participantRoles(), this) {
  // Filled here so that the model has rows before the first state change arrives.
  participantModel_.setRows(participants());
  // The rows are replaced before the signal goes out, so a listener reacting to it already finds
  // the new ones in the model.
  stateSubscription_ = controller_->subscribe([this](const AtcGameState&) {
    participantModel_.setRows(participants());
    Q_EMIT changed();
  });
  // The channel may be null: the face then follows the state but emits no notice signals.
  if (channel) {
    noticeSubscription_ =
        channel->listenTo(controller_.get(), [this](const AtcUiNotice& notice) { onNotice(notice); });
  }
}

// An empty view id means that nobody was picked, so the participant on turn is shown. Callers
// treat a null result as nobody to show.
const IAtcParticipant* AtcMatchFace::shown() const {
  const auto& g = game();
  return g->participants.get(g->viewParticipantId.empty() ? g->currentParticipantId : g->viewParticipantId);
}

// Builds one row per participant in the game's own order. highlightedIndex counts along the same
// order, so its result points at the matching row here.
QVariantList AtcMatchFace::participants() const {
  QVariantList rows;
  const auto& g = game();
  const std::int64_t set = g->settings->currentSet;
  for (const auto& [uid, participant] : g->participants) {
    const std::int64_t target = participant.gameScore()->currentTarget;
    // The viewed entry has three states: an invalid QVariant while nobody is picked, otherwise
    // true for the picked row and false for the rest. With A on turn and B picked, A's row has
    // current true and viewed false, and B's the reverse. Legs are counted for the current set
    // only.
    rows.append(QVariantMap{
        {QStringLiteral("uid"), text(uid)},
        {QStringLiteral("name"), text(participant.name())},
        {QStringLiteral("initials"), text(participantInitials(std::string_view(participant.name())))},
        {QStringLiteral("color"), QColor::fromRgba(participant.color().argb)},
        {QStringLiteral("startedFirst"), participant.startedFirst()},
        {QStringLiteral("target"), text(atcScoreboardTargetText(target, g->settings))},
        {QStringLiteral("done"), target >= kAtcFinished},
        {QStringLiteral("scoreText"), text(atcSheetTargetText(target, g->settings))},
        {QStringLiteral("scoreNote"), QStringLiteral("(%1 hits)").arg(atcLegHits(participant))},
        {QStringLiteral("sets"), qint64(setsWon(participant))},
        {QStringLiteral("legs"), qint64(legsWonInSet(participant, set))},
        {QStringLiteral("hits"), qint64(atcLegHits(participant))},
        {QStringLiteral("isBot"), participant.isBot()},
        {QStringLiteral("current"), uid == g->currentParticipantId},
        {QStringLiteral("viewed"),
         g->viewParticipantId.empty() ? QVariant() : QVariant(uid == g->viewParticipantId)},
    });
  }
  return rows;
}

// With participants a, b and c and b shown, the loop passes a and returns 1. The result is 0 as
// well when nobody is shown.
int AtcMatchFace::highlightedIndex() const {
  const IAtcParticipant* participant = shown();
  if (participant == nullptr) return 0;
  int index = 0;
  for (const auto& [uid, p] : game()->participants) {
    if (uid == participant->uid()) return index;
    ++index;
  }
  return 0;
}

QString AtcMatchFace::shownUid() const { return shown() ? text(shown()->uid()) : QString(); }
QColor AtcMatchFace::shownColor() const {
  return shown() ? QColor::fromRgba(shown()->color().argb) : QColor();
}

QVariant AtcMatchFace::shownTeam() const { return teamPlayersRow(shown()); }

// The selector follows whose turn it is, not the pad's lock: the throwing team may pick its member
// also after the match.
bool AtcMatchFace::shownTeamReadOnly() const {
  return !shown() || shown()->uid() != game()->currentParticipantId;
}

// Gives 0 when nobody is shown, and scrollCell then works from that 0.
int AtcMatchFace::shownTarget() const { return shown() ? int(shown()->gameScore()->currentTarget) : 0; }

QVariantList AtcMatchFace::listMarks() const {
  return shown() ? listOf(atcListMarks(game(), *shown())) : QVariantList();
}

QVariantList AtcMatchFace::boardMarks() const {
  return shown() ? listOf(atcBoardMarks(game(), *shown())) : QVariantList();
}

QString AtcMatchFace::ringPrefix() const { return text(atcRingPrefix(game()->settings)); }
// Either of two settings is enough here, one dart per double or the doubles target mode, while
// trebles depends on the target mode alone.
bool AtcMatchFace::doubles() const {
  return game()->settings->oneDartPerDouble || game()->settings->targetMode == AtcTargetMode::doubles;
}
bool AtcMatchFace::trebles() const { return game()->settings->targetMode == AtcTargetMode::trebles; }
int AtcMatchFace::scrollCell() const { return atcScrollCell(shownTarget(), finished()); }
QVariantList AtcMatchFace::padSlots() const { return listOf(atcPadSlots(game())); }
bool AtcMatchFace::hasCurrent() const { return currentParticipant(game()) != nullptr; }

// Locks the pad when the match is over, a bot is throwing, or someone other than the thrower is
// viewed. With A on turn, picking A leaves it open and picking B locks it.
bool AtcMatchFace::locked() const {
  const auto& g = game();
  const bool viewingOther = !g->viewParticipantId.empty() && g->viewParticipantId != g->currentParticipantId;
  return finished() || botThrowing() || viewingOther;
}

// Empty while the controller's state names no throwing bot.
QString AtcMatchFace::throwingBotName() const {
  return text(controller_->state().throwingBotName.value_or(std::string()));
}

QString AtcMatchFace::winnerName() const { return game()->winner ? text(game()->winner->name()) : QString(); }

// The keys go to the controller as pressed, stamped with the turn they were pressed in; it judges
// them on its own state in arrival order.
void AtcMatchFace::hit() { controller_->add(AtcHit{TurnStamp::of(game())}); }

void AtcMatchFace::miss() { controller_->add(AtcMiss{TurnStamp::of(game())}); }

// Unlike a hit or a miss, an undo carries no turn stamp.
void AtcMatchFace::undo() { controller_->add(AtcUndoRequested{}); }

void AtcMatchFace::viewParticipant(const QString& uid) {
  controller_->add(AtcViewedParticipantToggled{uid.toStdString()});
}

// Applies the selector's own read-only rule again, so a pick made while another participant's team
// is shown sends nothing.
void AtcMatchFace::selectTeamMember(const QString& memberId) {
  if (!shownTeamReadOnly()) controller_->add(AtcTeamMemberSelected{memberId.toStdString()});
}

void AtcMatchFace::rematch() { controller_->add(AtcRematch{}); }

// Calls the controller directly instead of adding an event as the other actions do.
void AtcMatchFace::saveMatch() { controller_->saveFinishedGame(); }

double AtcMatchFace::listOffset(int cell, int columns, double ratio, double width, double height) const {
  return atcTargetListOffset(cell, columns, ratio, width, height);
}

// Chooses the signal at compile time from the notice's type. A type without a branch here compiles
// to nothing, so a new kind of notice stays silent until it gets one.
void AtcMatchFace::onNotice(const AtcUiNotice& notice) {
  std::visit(
      [this](const auto& n) {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, AtcMatchFinishedNotice>) {
          Q_EMIT matchFinished();
        } else if constexpr (std::is_same_v<N, AtcSetWonNotice>) {
          Q_EMIT setWon();
        } else if constexpr (std::is_same_v<N, AtcSaveFailedNotice>) {
          Q_EMIT saveFailed(n.failure.diskFull);
        }
      },
      notice);
}

}  // namespace qv
