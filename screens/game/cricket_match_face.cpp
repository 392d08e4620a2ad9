/*
 * Presents a cricket controller's state to QML as list models and properties, and passes input
 * back to the controller. On a state change the subscription refills the three models and then
 * emits changed, while the other getters work out their answer from the current game when asked.
 * Input methods do not touch the models themselves: what they cause comes back through the state
 * subscription or, for single happenings such as a won leg, through onNotice as signals. Several
 * results are row positions, so the loops that build rows and those that count them must agree.
 */
#include "screens/game/cricket_match_face.h"

#include <QColor>
#include <QVariantMap>

#include "engines/match/match_flow.h"
#include "engines/notation/participant_initials.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"
#include "screens/game/cricket_pad.h"
#include "screens/game/match_participants.h"
#include "session/navigator.h"

namespace qv {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CricketMatchFace::CricketMatchFace(std::shared_ptr<CricketGameController> controller,
                                   std::shared_ptr<CricketGameUiChannel> channel, QObject* parent)
    : QObject(parent),
      controller_(std::move(controller)),
      participantModel_(QStringLiteral("uid"), participantRoles(), this),
      boardModel_(QStringLiteral("number"),
                  {QStringLiteral("number"), QStringLiteral("closed"), QStringLiteral("marks")}, this),
      scoreLogRounds_(QString(), {QStringLiteral("label"), QStringLiteral("tip"), QStringLiteral("cells")},
                      this) {
  // Fills the models once up front, since the subscription below is what refills them on later
  // changes. The body uses controller_ because the parameter has been moved from.
  refreshLists();
  stateSubscription_ = controller_->subscribe([this](const CricketGameState&) {
    // The models are refilled before changed goes out, so a binding that reacts to the signal
    // finds rows and properties of the same state.
    refreshLists();
    Q_EMIT changed();
  });
  // The channel may be null; state changes still arrive then, but none of the notice signals are
  // emitted.
  if (channel) {
    noticeSubscription_ =
        channel->listenTo(controller_.get(), [this](const CricketUiNotice& notice) { onNotice(notice); });
  }
}

QVariant CricketMatchFace::statsParticipants() const { return statsParticipantsOf(game()); }

void CricketMatchFace::openStatistics() const {
  // Without a current navigator the call does nothing.
  if (Navigator* navigator = Navigator::current())
    navigator->push(Place::matchStats, GameType::cricket, statsParticipants());
}

void CricketMatchFace::refreshLists() {
  participantModel_.setRows(participants());
  boardModel_.setRows(boardRows());
  scoreLogRounds_.setRows(scoreLogRows());
}

// Rows follow the iteration order of the game's participants. highlightedIndex counts through the
// same map, and boardRows lists its marks in that order, so a change of order here must be made in
// all three.
QVariantList CricketMatchFace::participants() const {
  QVariantList rows;
  const auto& g = game();
  for (const auto& [uid, participant] : g->participants) {
    rows.append(QVariantMap{
        {QStringLiteral("uid"), text(uid)},
        {QStringLiteral("name"), text(participant.name())},
        {QStringLiteral("initials"), text(participantInitials(std::string_view(participant.name())))},
        {QStringLiteral("color"), QColor::fromRgba(participant.color().argb)},
        {QStringLiteral("totalScore"), qint64(participant.gameScore()->totalScore)},
        {QStringLiteral("scoreText"), QString::number(participant.gameScore()->totalScore)},
        {QStringLiteral("scoreNote"), QString()},
        {QStringLiteral("legs"), qint64(legsWonInSet(participant, g->settings->currentSet))},
        {QStringLiteral("startedFirst"), participant.startedFirst()},
        {QStringLiteral("isBot"), participant.isBot()},
        {QStringLiteral("current"), uid == g->currentParticipantId},
        {QStringLiteral("viewed"),
         g->viewParticipantId.empty() ? QVariant() : QVariant(uid == g->viewParticipantId)},
    });
  }
  return rows;
}

// One row per enabled number, with marks holding one entry per participant in the order of the
// participant rows. The keys must be decimal numbers, because std::stoll throws on text it cannot
// read.
QVariantList CricketMatchFace::boardRows() const {
  QVariantList rows;
  const auto& g = game();
  for (const auto& [key, status] : g->settings->targetNumbers) {
    // Skipping disabled numbers shifts the rows after them up; onNotice skips them in the same way
    // when it turns a number into a row.
    if (!status->enabled) continue;
    const std::int64_t number = std::stoll(key);
    QVariantList marks;
    for (const auto& [uid, participant] : g->participants)
      marks.append(qint64(cricketMarks(participant, number)));
    rows.append(QVariantMap{{QStringLiteral("number"), qint64(number)},
                            {QStringLiteral("closed"), status->closed},
                            {QStringLiteral("marks"), marks}});
  }
  return rows;
}

// Unlike boardRows this keeps the disabled numbers and is meant for lookup by key: a QVariantMap
// sorts its keys as text, so "15" comes before "2".
QVariantMap CricketMatchFace::targets() const {
  QVariantMap map;
  for (const auto& [key, status] : game()->settings->targetNumbers) {
    map.insert(text(key), QVariantMap{{QStringLiteral("enabled"), status->enabled},
                                      {QStringLiteral("closed"), status->closed}});
  }
  return map;
}

// With no participant to show it returns false and logs no event.
bool CricketMatchFace::openScoreLog() const {
  if (shownCricketParticipant(game()) == nullptr) return false;
  analytics::logAnalyticsEvent(QLatin1String(analytics::kScoreLogViewed),
                               {{QLatin1String(analytics::kGameTypeParameter), QStringLiteral("cricket")}});
  return true;
}

// Taken from the same cricketScoreLog result as the rows, so the headings fit the cells as long as
// both are read for the same shown participant.
QStringList CricketMatchFace::scoreLogColumns() const {
  const ICricketParticipant* shown = shownCricketParticipant(game());
  if (shown == nullptr) return {};
  QStringList columns;
  for (const std::string& column : cricketScoreLog(*shown).columns) columns.append(text(column));
  return columns;
}

QVariantList CricketMatchFace::scoreLogRows() const {
  const ICricketParticipant* shown = shownCricketParticipant(game());
  if (shown == nullptr) return {};
  QVariantList rows;
  for (const auto& row : cricketScoreLog(*shown).rows) {
    QVariantList cells;
    for (const CricketLogCell& cell : row) {
      QVariantList darts;
      // Each cell gets exactly three dart entries. A cell with one dart yields that dart and two
      // dashes of tone -1, and darts past the third are left out.
      for (std::size_t i = 0; i < 3; ++i) {
        if (i >= cell.darts.size()) {
          darts.append(
              QVariantMap{{QStringLiteral("text"), QStringLiteral("-")}, {QStringLiteral("tone"), -1}});
          continue;
        }
        const CricketScore& dart = cell.darts[i];
        // A dart without a label is shown as "0", and the tone further down is chosen from that
        // replaced label too.
        const std::string label = dart->label.empty() ? "0" : dart->label;
        // A dart without a score counts as 0 and so gets no gain text, while a score of 40 gives "
        // (+40)".
        const std::int64_t score = dart->score.value_or(0);
        // The points apart from the label: they take the points' colour, not the dart's.
        darts.append(QVariantMap{
            {QStringLiteral("text"), text(label)},
            {QStringLiteral("gain"), score >= 1 ? QStringLiteral(" (+%1)").arg(score) : QString()},
            {QStringLiteral("tone"), int(cricketDartTone(label))}});
      }
      cells.append(QVariantMap{{QStringLiteral("darts"), darts},
                               {QStringLiteral("empty"), cell.darts.empty()},
                               {QStringLiteral("pointsText"),
                                cell.points > 0 ? QStringLiteral("+%1 pts").arg(cell.points) : QString()}});
    }
    // Read before the row is appended, hence the 1: with two rows in the list the next is labelled
    // R3 with the tip "Round 3".
    const QString n = QString::number(rows.size() + 1);
    rows.append(QVariantMap{{QStringLiteral("label"), QLatin1Char('R') + n},
                            {QStringLiteral("tip"), QStringLiteral("Round ") + n},
                            {QStringLiteral("cells"), cells}});
  }
  return rows;
}

QString CricketMatchFace::setsText() const { return ofHowMany(currentSet(), sets()); }

QString CricketMatchFace::legsText() const { return ofHowMany(currentLeg(), legs()); }

bool CricketMatchFace::hasCurrent() const { return currentCricketParticipant(game()) != nullptr; }

// False as well when nobody is to throw, which also keeps canSubmit false.
bool CricketMatchFace::roundFinished() const {
  const ICricketParticipant* current = currentCricketParticipant(game());
  return current != nullptr && current->gameScore()->typedScore->isRoundFinished;
}

bool CricketMatchFace::canSubmit() const { return !locked() && hasCurrent() && roundFinished(); }

// The first dart being present is enough to show that there is something to take back.
bool CricketMatchFace::canClear() const {
  const ICricketParticipant* current = currentCricketParticipant(game());
  return !locked() && current != nullptr && current->gameScore()->typedScore->dart1.has_value();
}

// The lambda lets isAtMatchStart ask whether a participant's score log is still empty. A finished
// match is locked and therefore answers false, though undo() sends its event without consulting
// this.
bool CricketMatchFace::canUndo() const {
  if (locked() || !hasCurrent()) return false;
  return !isAtMatchStart(
      game(), [](const ICricketParticipant& first) { return first.gameScore()->scoreLog.empty(); });
}

bool CricketMatchFace::locked() const {
  const auto& g = game();
  // Viewing locks the pad only when it shows someone other than the participant to throw. With
  // nobody viewed, or with the thrower viewed, this cause does not apply.
  const bool viewingOther = !g->viewParticipantId.empty() && g->viewParticipantId != g->currentParticipantId;
  return botThrowing() || viewingOther || finished();
}

bool CricketMatchFace::finished() const { return game()->status == GameStatus::finished; }

QString CricketMatchFace::throwingBotName() const {
  return text(controller_->state().throwingBotName.value_or(std::string()));
}

QString CricketMatchFace::winnerName() const {
  return game()->winner ? text(game()->winner->name()) : QString();
}

// Position of the shown participant in the participant rows. It is 0 both for the first
// participant and when nobody is shown, so the result alone does not tell these cases apart.
int CricketMatchFace::highlightedIndex() const {
  const ICricketParticipant* shown = shownCricketParticipant(game());
  int index = 0;
  for (const auto& [uid, participant] : game()->participants) {
    if (shown != nullptr && uid == shown->uid()) return index;
    ++index;
  }
  return 0;
}

QVariant CricketMatchFace::shownTeam() const { return teamPlayersRow(shownCricketParticipant(game())); }

// The keys go to the controller as pressed, stamped with the turn they were pressed in; it judges
// them on its own state in arrival order.
void CricketMatchFace::enterDart(int number, int multiplier) {
  // Numbers outside 0 to 25 are dropped here without an event; within that range the number is
  // passed on unjudged.
  if (number < 0 || number > 25) return;
  // The argument is a code and not the factor of the score: 1 is the double and 2 the treble,
  // while other values leave the ring unset. Thus enterDart(20, 2) enters a treble 20.
  std::optional<DartPadMultiplier> ring;
  if (multiplier == 1) ring = DartPadMultiplier::double_;
  if (multiplier == 2) ring = DartPadMultiplier::treble;
  controller_->add(CricketDartEntered{cricketKeyDart(number, ring), {}, TurnStamp::of(game())});
}

// The stamp is taken at the moment of the call, as for a dart, so that the submission stays tied
// to the turn it was made in.
void CricketMatchFace::submitRound() { controller_->add(CricketRoundSubmitted{{}, TurnStamp::of(game())}); }

void CricketMatchFace::removeDart() { controller_->add(CricketDartRemoved{TurnStamp::of(game())}); }

// Carries no turn stamp, unlike the dart and round events; the same holds for toggling the view
// and for a rematch.
void CricketMatchFace::undo() { controller_->add(CricketUndoRequested{}); }

void CricketMatchFace::toggleViewed(const QString& uid) {
  controller_->add(CricketViewedParticipantToggled{uid.toStdString()});
}

void CricketMatchFace::rematch() { controller_->add(CricketRematch{}); }

// Calls the controller directly instead of adding an event.
void CricketMatchFace::saveMatch() { controller_->saveFinishedGame(); }

// Picks the branch by the notice's type at compile time. A type without a branch still compiles
// and is silently ignored, so a new notice needs its own branch here to reach QML.
void CricketMatchFace::onNotice(const CricketUiNotice& notice) {
  std::visit(
      [this](const auto& n) {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, CricketMatchStartedNotice>) {
          Q_EMIT matchStarted();
        } else if constexpr (std::is_same_v<N, CricketLegWonNotice>) {
          Q_EMIT legWon();
        } else if constexpr (std::is_same_v<N, CricketSetWonNotice>) {
          Q_EMIT setWon();
        } else if constexpr (std::is_same_v<N, CricketMatchFinishedNotice>) {
          Q_EMIT matchFinished();
        } else if constexpr (std::is_same_v<N, CricketSaveFailedNotice>) {
          Q_EMIT saveFailed(n.failure.diskFull);
        } else if constexpr (std::is_same_v<N, CricketTurnIndexNotice> ||
                             std::is_same_v<N, CricketParticipantIndexNotice>) {
          // A negative index names no row and is dropped.
          if (n.index >= 0) Q_EMIT participantIndexShown(int(n.index));
        } else if constexpr (std::is_same_v<N, CricketDartNotice>) {
          // Finds the board row of the dart's number by counting enabled numbers up to it. If 20,
          // 19 and 18 come in that order and 19 is disabled, a dart at 18 gives row 1. A number
          // that is disabled or not among the targets emits nothing.
          int row = 0;
          for (const auto& [key, status] : game()->settings->targetNumbers) {
            if (!status->enabled) continue;
            if (std::to_string(n.number) == key) {
              Q_EMIT numberRowShown(row);
              return;
            }
            ++row;
          }
        }
      },
      notice);
}

}  // namespace qv
