/*
 * Presents one X01 match to QML and carries the user's input back to the controller. Each state
 * change first rebuilds the lists in refreshLists() and then emits changed, so bindings that react
 * find the models up to date. Taps and keys become events; the match itself is changed by the
 * controller, not here. Notices from the channel become signals, and the two checkout questions
 * also store their visit in pendingVisit_, which the answer methods need. The visit bar follows
 * the viewed participant, while typed input belongs to the current one.
 */
#include "screens/game/x01_match_face.h"

#include <QColor>
#include <QFuture>
#include <QVariantMap>
#include <algorithm>

#include "engines/match/match_flow.h"
#include "engines/notation/dart_notation.h"
#include "engines/x01/x01_game_rules.h"
#include "engines/x01/x01_typed_visit.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"
#include "screens/game/match_participants.h"
#include "screens/game/x01_checkout_suggestion.h"
#include "screens/game/x01_keyboard_input.h"
#include "screens/game/x01_participant_card.h"
#include "screens/game/x01_score_log_table.h"
#include "session/navigator.h"

namespace qv {
namespace {

// How long a pad key stays lit after a key press, in milliseconds.
constexpr int kFlashMs = 140;

QString text(const std::string& s) { return QString::fromStdString(s); }

// An id that no member of the team carries gives an empty name.
QString memberName(const X01Team& team, const std::string& playerId) {
  for (const auto& member : team->players) {
    if (member->uid == playerId) return text(member->name);
  }
  return {};
}

}  // namespace

X01MatchFace::X01MatchFace(std::shared_ptr<X01GameController> controller,
                           std::shared_ptr<X01GameUiChannel> channel, QObject* parent)
    : QObject(parent),
      controller_(std::move(controller)),
      participantModel_(QStringLiteral("uid"), participantRoles(), this),
      visitDartModel_(QString(), {QStringLiteral("label"), QStringLiteral("points"), QStringLiteral("kind")},
                      this),
      scoreLogColumns_(QStringLiteral("uid"), {QStringLiteral("name"), QStringLiteral("average")}, this),
      scoreLogRounds_(QString(), {QStringLiteral("label"), QStringLiteral("tip"), QStringLiteral("cells")},
                      this),
      settingsTiles_(QStringLiteral("icon"),
                     {QStringLiteral("icon"), QStringLiteral("labelKey"), QStringLiteral("valueText"),
                      QStringLiteral("valueKey")},
                     this),
      checkoutRoutes_(QString(), {QStringLiteral("darts")}, this) {
  // Fills the models once up front, so the view has rows without waiting for a first state change.
  refreshLists();
  stateSubscription_ = controller_->subscribe([this](const X01GameState&) {
    refreshLists();
    Q_EMIT changed();
  });
  // Without a channel no notice reaches onNotice(), and the face then emits none of the question
  // signals.
  if (channel) {
    noticeSubscription_ =
        channel->listenTo(controller_.get(), [this](const X01UiNotice& notice) { onNotice(notice); });
  }
  flashReset_.setSingleShot(true);
  flashReset_.setInterval(kFlashMs);
  connect(&flashReset_, &QTimer::timeout, this, [this] {
    flashedKey_ = kX01PadNone;
    Q_EMIT flashedKeyChanged();
  });
}

// An empty viewParticipantId means the current participant is the one in view. The result points
// into the game's own map, so use it at once and do not keep it across a state change; it is null
// when the map lacks the id.
const IX01Participant* X01MatchFace::viewedParticipant() const {
  const auto& g = game();
  const std::string& uid = g->viewParticipantId.empty() ? g->currentParticipantId : g->viewParticipantId;
  return g->participants.contains(uid) ? &g->participants.at(uid) : nullptr;
}

// Counts in the map's iteration order, the same order in which participants() builds its rows, so
// the result can serve as a row index. An id that is not in the map gives 0, the first card.
int X01MatchFace::highlightedIndex() const {
  const auto& g = game();
  const std::string& uid = g->viewParticipantId.empty() ? g->currentParticipantId : g->viewParticipantId;
  int index = 0;
  for (const auto& [id, participant] : g->participants) {
    if (id == uid) return index;
    ++index;
  }
  return 0;
}

bool X01MatchFace::hasCurrent() const { return currentX01Participant(game()) != nullptr; }

QStringList X01MatchFace::enteredDarts() const {
  QStringList labels;
  // A dart without a label still adds an empty entry, which keeps the list as long as the number
  // of darts entered.
  for (const auto& dart : enteredX01Darts(game())) labels.append(text(dart->label.value_or(std::string())));
  return labels;
}

bool X01MatchFace::dartKeysEnabled() const {
  // Three darts fill a visit, so the dart keys go off after the third until one is taken back or
  // the visit ends.
  return !locked() && dartInput() && hasCurrent() && enteredX01Darts(game()).size() < 3;
}

QString X01MatchFace::viewedName() const {
  const IX01Participant* viewed = viewedParticipant();
  return viewed ? text(viewed->name()) : QString();
}

X01VisitBarView X01MatchFace::shownVisit() const {
  const IX01Participant* shown = viewedParticipant();
  // With nobody to show, the default view stands in, so callers need no null check.
  return shown ? x01VisitBarView(shown->gameScore(), game()->settings->scoreInputType) : X01VisitBarView{};
}

QStringList X01MatchFace::visitChecked() const {
  QStringList texts;
  for (const std::string& part : shownVisit().hint.texts) texts.append(text(part));
  return texts;
}

QVariantList X01MatchFace::visitDarts() const {
  QVariantList rows;
  for (const X01VisitDartRow& dart : shownVisit().darts) {
    rows.append(
        QVariantMap{{QStringLiteral("label"), text(dart.label)},
                    {QStringLiteral("points"), dart.points ? QString::number(*dart.points) : QString()},
                    {QStringLiteral("kind"), int(dart.kind)}});
  }
  return rows;
}

int X01MatchFace::cardChipLines(qreal height, bool wide) const { return x01CardChipLines(height, wide); }

void X01MatchFace::refreshLists() {
  participantModel_.setRows(participants());
  visitDartModel_.setRows(visitDarts());
  // 1 is X01CheckoutSuggestion::Kind::none as a number, because noOutshot comes first in that
  // enum. It stays when there is no viewed participant. Reordering the enum would change what this
  // start value means.
  int kind = 1;
  QVariantList routes;
  if (const IX01Participant* viewed = viewedParticipant()) {
    const auto suggestion = x01CheckoutSuggestion(viewed->gameScore(), game()->settings->scoreInputType);
    kind = int(suggestion.kind);
    for (const CheckoutRoute& route : suggestion.routes) {
      QVariantList darts;
      for (const auto& dart : route.darts) {
        darts.append(QVariantMap{{QStringLiteral("text"), text(dart)},
                                 {QStringLiteral("double"), isDoubleDartText(dart)}});
      }
      // The leaves figure goes into the same list as one more entry after the darts, and is never
      // marked as a double.
      if (route.leaves) {
        darts.append(QVariantMap{{QStringLiteral("text"), QString::number(*route.leaves)},
                                 {QStringLiteral("double"), false}});
      }
      routes.append(QVariantMap{{QStringLiteral("darts"), darts}});
    }
  }
  // This runs on each state change, so an equal kind and equal routes stop here and spare the view
  // a needless rebuild and signal.
  if (kind == checkoutKind_ && routes == checkoutRoutes_.rows()) return;
  checkoutKind_ = kind;
  checkoutRoutes_.setRows(std::move(routes));
  Q_EMIT checkoutChanged();
}

QVariant X01MatchFace::statsParticipants() const { return statsParticipantsOf(game()); }

void X01MatchFace::openStatistics() const {
  if (Navigator* navigator = Navigator::current())
    navigator->push(Place::matchStats, GameType::x01, statsParticipants());
}

bool X01MatchFace::isTopPage() const {
  const Navigator* navigator = Navigator::current();
  // Without a navigator the page does not count as being on top.
  return navigator && navigator->isCurrent(Place::match, GameType::x01);
}

QVariantList X01MatchFace::participants() const {
  QVariantList rows;
  const std::int64_t set = game()->settings->currentSet;
  for (const auto& [uid, participant] : game()->participants) {
    const X01CardFigures figures = x01CardFigures(participant, set);
    const Color color = participant.color();
    const X01Team* team = participant.team();
    const std::int64_t remaining = remainingScoreOf(participant);
    // The viewed entry has three values: an invalid QVariant while no participant has been picked,
    // then true for the picked card and false for the others. The casts to qint64 matter on
    // platforms where std::int64_t is long, a type QVariant has no constructor for.
    rows.append(QVariantMap{
        {QStringLiteral("uid"), text(uid)},
        {QStringLiteral("name"), text(participant.name())},
        {QStringLiteral("initials"), text(figures.initials)},
        {QStringLiteral("member"), team ? memberName(*team, (*team)->currentPlayerId) : QString()},
        {QStringLiteral("color"), QColor::fromRgba(color.argb)},
        {QStringLiteral("remaining"), qint64(remaining)},
        {QStringLiteral("scoreText"), QString::number(remaining)},
        {QStringLiteral("scoreNote"), QString()},
        {QStringLiteral("legs"), qint64(legsWonInSet(participant, set))},
        {QStringLiteral("sets"), qint64(setsWon(participant))},
        {QStringLiteral("isBot"), participant.isBot()},
        {QStringLiteral("startedFirst"), participant.startedFirst()},
        {QStringLiteral("current"), uid == game()->currentParticipantId},
        {QStringLiteral("viewed"),
         game()->viewParticipantId.empty() ? QVariant() : QVariant(uid == game()->viewParticipantId)},
        {QStringLiteral("highlighted"), x01CardHighlighted(game(), uid)},
        {QStringLiteral("setsText"), text(figures.sets)},
        {QStringLiteral("legsText"), text(figures.legs)},
        {QStringLiteral("averageText"), text(figures.average)},
        {QStringLiteral("checkoutText"), text(figures.checkoutRate)},
        {QStringLiteral("dartsPerLegText"), text(figures.dartsPerLeg)},
    });
  }
  return rows;
}

QVariant X01MatchFace::shownTeam() const { return teamPlayersRow(viewedParticipant()); }

bool X01MatchFace::shownTeamReadOnly() const {
  const IX01Participant* participant = viewedParticipant();
  // Only the participant whose turn it is may change its thrower, so a team looked at out of turn
  // is read-only. Nobody in view counts as read-only too.
  return participant == nullptr || participant->uid() != game()->currentParticipantId;
}

bool X01MatchFace::openScoreLog() {
  const IX01Participant* participant = viewedParticipant();
  // Returns before the analytics event, so a log that cannot open is not counted as viewed.
  if (participant == nullptr) return false;
  analytics::logAnalyticsEvent(QLatin1String(analytics::kScoreLogViewed),
                               {{QStringLiteral("game_type"), QStringLiteral("x01")}});
  const X01ScoreLogTable table = x01ScoreLogTable(*participant);
  QVariantList columns;
  for (const X01ScoreLogColumn& column : table.columns) {
    columns.append(QVariantMap{{QStringLiteral("uid"), text(column.uid)},
                               {QStringLiteral("name"), text(column.name)},
                               {QStringLiteral("average"), text(column.average)}});
  }
  QVariantList rounds;
  for (const auto& round : table.rounds) {
    QVariantList cells;
    for (const auto& cell : round) {
      if (!cell) {
        // An empty cell is kept as an invalid value, because dropping it would shift the cells
        // after it under the wrong column.
        cells.append(QVariant());
        continue;
      }
      QStringList history;
      for (std::int64_t total : cell->history) history.append(QString::number(total));
      const QString number = QString::number(cell->number);
      // A cell of 60 with 441 remaining reads "60 (441)" in shown, and a label, if there is one,
      // follows on a second line. The parts are also passed separately.
      const QString remaining = QStringLiteral(" (%1)").arg(cell->remaining);
      const QString label = text(cell->label);
      cells.append(
          QVariantMap{{QStringLiteral("shown"),
                       number + remaining + (label.isEmpty() ? QString() : QLatin1Char('\n') + label)},
                      {QStringLiteral("number"), number},
                      {QStringLiteral("remaining"), remaining},
                      {QStringLiteral("label"), label},
                      {QStringLiteral("history"), history}});
    }
    // Taken before the round is appended, so the first round, with the list still empty, becomes
    // R1.
    const QString n = QString::number(rounds.size() + 1);
    rounds.append(QVariantMap{{QStringLiteral("label"), QLatin1Char('R') + n},
                              {QStringLiteral("tip"), QStringLiteral("Round ") + n},
                              {QStringLiteral("cells"), cells}});
  }
  // A new opening starts the rounds' list anew, even for the same number of rounds.
  scoreLogRounds_.setRows({});
  // The columns are replaced while no rounds are listed, so cells of the former table never stand
  // under the new columns.
  scoreLogColumns_.setRows(std::move(columns));
  scoreLogRounds_.setRows(std::move(rounds));
  return true;
}

// Builds the tiles from the settings as they are at this call. refreshLists() does not touch them,
// so a later change, such as another input type, shows only after the next call.
void X01MatchFace::openMatchSettings() {
  const X01GameSettings& settings = game()->settings;
  const auto figure = [](const char* icon, const char* labelKey, const QString& value) {
    return QVariantMap{{QStringLiteral("icon"), QLatin1String(icon)},
                       {QStringLiteral("labelKey"), QLatin1String(labelKey)},
                       {QStringLiteral("valueText"), value},
                       {QStringLiteral("valueKey"), QString()}};
  };
  // figure fills valueText and choice fills valueKey, each leaving the other empty, so every tile
  // carries the same four entries and the filled one tells which kind it is.
  const auto choice = [](const char* icon, const char* labelKey, const char* valueKey) {
    return QVariantMap{{QStringLiteral("icon"), QLatin1String(icon)},
                       {QStringLiteral("labelKey"), QLatin1String(labelKey)},
                       {QStringLiteral("valueText"), QString()},
                       {QStringLiteral("valueKey"), QLatin1String(valueKey)}};
  };
  const auto yesNo = [](bool on) { return on ? "yes" : "no"; };
  settingsTiles_.setRows({
      figure("flag", "points", QString::number(settings->points)),
      choice("rule", "winTypeSetting", settings->winType == WinType::firstTo ? "firstTo" : "bestOf"),
      figure("medal", "legs", ofHowMany(settings->currentLeg, settings->legs)),
      figure("trophy", "sets", ofHowMany(settings->currentSet, settings->sets)),
      choice("logIn", "doubleIn", yesNo(settings->doubleIn)),
      choice("logOut", "doubleOut", yesNo(settings->doubleOut)),
      choice("dialpad", "changeInputType", dartInput() ? "darts" : "numbers"),
      choice("swapHorizontal", "twoLegsDiff", yesNo(settings->twoLegsDifference)),
  });
}

// Reads the current participant, not the viewed one. Zero stands both for a typed 0 and for no
// current participant.
int X01MatchFace::typedNumber() const {
  const IX01Participant* current = currentX01Participant(game());
  if (current == nullptr) return 0;
  return std::visit([](const auto& s) { return int(s->typedScore->number); }, current->gameScore());
}

QString X01MatchFace::checkedScores() const {
  const IX01Participant* current = currentX01Participant(game());
  if (current == nullptr) return {};
  QStringList parts;
  std::visit(
      [&](const auto& s) {
        for (std::int64_t part : s->checkedScoresLog.value_or(std::vector<std::int64_t>{}))
          parts.append(QString::number(part));
      },
      current->gameScore());
  // Checked parts of 60 and 45 read "60 + 45"; with none checked the text is empty.
  return parts.join(QStringLiteral(" + "));
}

// Three typed digits leave the keys enabled: a fourth is refused where it is typed, as on the keyboard.
bool X01MatchFace::digitsEnabled() const {
  const IX01Participant* current = currentX01Participant(game());
  if (locked() || current == nullptr) return false;
  // A log that is absent counts as no checked parts. Once three parts are checked, the digit keys
  // go off.
  return std::visit([](const auto& s) { return !s->checkedScoresLog || s->checkedScoresLog->size() < 3; },
                    current->gameScore());
}
bool X01MatchFace::canCheck() const { return !locked() && !dartInput() && canCheckX01Score(game()); }

bool X01MatchFace::canSubmit() const {
  if (locked()) return false;
  // Each input type has its own test, because a visit of single darts and a typed total are held
  // in different fields.
  return dartInput() ? canSubmitX01PerDartVisit(game()) : canSubmitX01TypedVisit(game());
}

bool X01MatchFace::canUndo() const {
  if (locked()) return false;
  // Undo is off only while locked or at the match start. The test passed in takes an empty score
  // log as its sign, and it needs a visit because the game score is a variant.
  return !isAtMatchStart(game(), [](const IX01Participant& first) {
    return std::visit([](const auto& s) { return s->scoreLog.empty(); }, first.gameScore());
  });
}

bool X01MatchFace::locked() const {
  const auto& g = game();
  // Picking the current participant as the viewed one does not lock. Looking at another one does,
  // since input would go into a visit that is not on screen.
  const bool viewingOther = !g->viewParticipantId.empty() && g->viewParticipantId != g->currentParticipantId;
  // The controller's lock, not only the bot's throw: a key pressed after the bot's visit is booked
  // but before the turn passed on would reach the next participant's visit.
  return controller_->inputLocked() || viewingOther || finished();
}

bool X01MatchFace::finished() const { return game()->status == GameStatus::finished; }

QString X01MatchFace::throwingBotName() const {
  return text(controller_->state().throwingBotName.value_or(std::string()));
}

QString X01MatchFace::winnerName() const { return game()->winner ? text(game()->winner->name()) : QString(); }

// The pad's taps go to the controller as pressed, stamped with the turn they were made in; it
// applies them to its own state in arrival order (keys sent in one burst build on one another).
void X01MatchFace::enterTypedDigit(int digit) {
  // A value outside 0 to 9 is dropped here and sends no event.
  if (digit >= 0 && digit <= 9) controller_->add(X01DigitTyped{digit, X01TurnStamp::of(game())});
}

void X01MatchFace::removeTypedInput() { controller_->add(X01InputRemoved{X01TurnStamp::of(game())}); }

void X01MatchFace::clearTypedInput() { controller_->add(X01InputCleared{X01TurnStamp::of(game())}); }

void X01MatchFace::checkTypedScore() { controller_->add(X01CheckPressed{X01TurnStamp::of(game())}); }

void X01MatchFace::submitTypedVisit() { controller_->add(X01EnterPressed{X01TurnStamp::of(game())}); }

void X01MatchFace::undo() { controller_->add(X01UndoRequested{}); }

void X01MatchFace::enterDart(int number, int multiplier) {
  // Accepts 0 to 20 and 25; 21 to 24, anything above 25 and negative numbers are dropped.
  if (number < 0 || (number > 20 && number != 25)) return;
  // The multiplier is a code, not a factor: 1 is a double and 2 a treble, so enterDart(20, 2)
  // enters treble 20. Other values leave the ring empty.
  std::optional<DartPadMultiplier> ring;
  if (multiplier == 1) ring = DartPadMultiplier::double_;
  if (multiplier == 2) ring = DartPadMultiplier::treble;
  controller_->add(X01DartKeyPressed{number, ring, X01TurnStamp::of(game())});
}

void X01MatchFace::toggleInputType() { controller_->add(X01InputTypeToggled{}); }

void X01MatchFace::viewParticipant(const QString& uid) {
  controller_->add(X01ViewParticipantChanged{uid.toStdString()});
}

void X01MatchFace::selectTeamMember(const QString& memberId) {
  // The lock is tested here as well, so the thrower cannot be swapped during a locked turn or
  // while another participant is viewed.
  if (!locked()) controller_->add(X01TeamMemberSelected{memberId.toStdString()});
}

void X01MatchFace::rematch() { controller_->add(X01Rematch{}); }

void X01MatchFace::answerCheckoutDarts(int dartsUsed, int dartsUsedOnDouble) {
  if (!pendingVisit_) return;
  // Darts used is clamped first because it then caps the darts at a double: an answer of 2 used
  // and 3 at a double is sent as 2 and 2.
  const int darts = std::clamp(dartsUsed, 1, 3);
  controller_->add(X01CheckoutDartsAnswered{*pendingVisit_, darts, std::clamp(dartsUsedOnDouble, 0, darts)});
}

void X01MatchFace::answerDartsAtDouble(int dartsUsedOnDouble) {
  if (!pendingVisit_) return;
  // Zero is a valid answer here, for a visit in which no dart went at a double.
  controller_->add(X01DartsAtDoubleAnswered{*pendingVisit_, std::clamp(dartsUsedOnDouble, 0, 3)});
}

void X01MatchFace::saveMatch() { controller_->saveFinishedGame(); }

// Returns whether the pad took the key; false leaves it to the caller. Keys count only with number
// input, an unlocked match, this page topmost and the focus outside a text field.
bool X01MatchFace::handleKey(int key, int modifiers, bool autoRepeat, bool topmost, QObject* focusItem) {
  const bool enabled = !dartInput() && !locked();
  if (!enabled || !topmost || isInsideTextField(focusItem)) return false;
  const auto padKey = x01PadKeyFor({key, Qt::KeyboardModifiers(modifiers), autoRepeat});
  if (!padKey) return false;
  // A key the pad shows disabled does not light up: the controller refuses it as the pad would.
  const bool shownEnabled = *padKey == kX01PadCheck   ? canCheck()
                            : *padKey == kX01PadEnter ? canSubmit()
                                                      : true;
  if (shownEnabled) flashPadKey(*padKey);
  // Typed keys name no turn: each belongs to the visit the keys before it leave, also when it comes
  // before this face has seen the turn pass after an Enter.
  switch (*padKey) {
    case kX01PadRemove:
      controller_->add(X01InputRemoved{});
      break;
    case kX01PadEnter:
      controller_->add(X01EnterPressed{});
      break;
    case kX01PadCheck:
      controller_->add(X01CheckPressed{});
      break;
    // What remains are the digits, whose pad key values equal the digits themselves, so key 7
    // types 7. The named keys start at 10 and cannot collide with them.
    default:
      controller_->add(X01DigitTyped{*padKey});
  }
  // True also for a key that did not light up, since it was still passed to the controller.
  return true;
}

void X01MatchFace::flashPadKey(int key) {
  // Restarting gives each key its full time: a second key 100 ms after the first stays lit for 140
  // ms instead of going dark after 40.
  flashReset_.stop();
  flashedKey_ = key;
  Q_EMIT flashedKeyChanged();
  flashReset_.start();
}

void X01MatchFace::onNotice(const X01UiNotice& notice) {
  // std::decay_t strips the const reference, without which none of the type tests would match. A
  // notice type not named below passes without a signal, so a new one needs its own branch.
  std::visit(
      [this](const auto& n) {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, X01AskCheckoutDartsNotice>) {
          // Stored before the signal, so that a handler answering at once already finds the visit.
          // Both questions share this field, and a later question replaces the earlier visit.
          pendingVisit_ = n.visit;
          Q_EMIT askCheckoutDarts(int(n.minDartsToFinish), int(n.maxDartsAtDouble));
        } else if constexpr (std::is_same_v<N, X01AskDartsAtDoubleNotice>) {
          pendingVisit_ = n.visit;
          Q_EMIT askDartsAtDouble(int(n.maxDartsAtDouble));
        } else if constexpr (std::is_same_v<N, X01ScoreNotAllowedNotice>) {
          Q_EMIT scoreNotAllowed(int(n.total));
        } else if constexpr (std::is_same_v<N, X01MatchFinishedNotice>) {
          Q_EMIT matchFinished();
        } else if constexpr (std::is_same_v<N, X01SaveFailedNotice>) {
          Q_EMIT saveFailed(n.failure.diskFull);
        }
      },
      notice);
}

}  // namespace qv
