#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/x01_game_controller.h"
#include "platform/controller/listener_list.h"
#include "screens/game/x01_visit_bar.h"
#include "ui/components/row_list_model.h"

namespace qv {

// X01GameController for the X01 match page: the scoreboard, the visit being entered (number pad or
// dart pad), the checkout suggestion and the keys' states as read-only properties, invokables that
// only send events, and the controller's own notices (other controllers' are never heard) as
// signals. A key is sent as pressed and the controller applies it to its own state: nothing here
// computes the next entry from a state that may not yet show the keys sent before. The controller
// saves the finished match itself; this shows how its save goes, and a failed save is reported and
// can be retried. Keeps the controller alive without closing it (the route does). UI thread only.
class X01MatchFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  // The cards' rows in play order, updated row by row so that the cards live on between visits.
  Q_PROPERTY(RowListModel* participantModel READ participantModel CONSTANT)
  // The shown participant's score log as it was at its last opening: a column per member (name,
  // average) and a row per round (label, tip, cells: a visit's {shown, number, remaining, label,
  // history} or null).
  Q_PROPERTY(RowListModel* scoreLogColumns READ scoreLogColumns CONSTANT)
  Q_PROPERTY(RowListModel* scoreLogRounds READ scoreLogRounds CONSTANT)
  // The match settings as they were at their last opening, a tile each: icon, labelKey (a text
  // key), and valueText (a figure) or valueKey (a text key).
  Q_PROPERTY(RowListModel* settingsTiles READ settingsTiles CONSTANT)
  Q_PROPERTY(int typedNumber READ typedNumber NOTIFY changed)
  Q_PROPERTY(QString checkedScores READ checkedScores NOTIFY changed)
  Q_PROPERTY(bool digitsEnabled READ digitsEnabled NOTIFY changed)
  Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
  Q_PROPERTY(bool locked READ locked NOTIFY changed)
  Q_PROPERTY(bool finished READ finished NOTIFY changed)
  Q_PROPERTY(bool botThrowing READ botThrowing NOTIFY changed)
  Q_PROPERTY(QString throwingBotName READ throwingBotName NOTIFY changed)
  Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
  Q_PROPERTY(int currentSet READ currentSet NOTIFY changed)
  Q_PROPERTY(int currentLeg READ currentLeg NOTIFY changed)
  Q_PROPERTY(int flashedKey READ flashedKey NOTIFY flashedKeyChanged)
  Q_PROPERTY(bool dartInput READ dartInput NOTIFY changed)
  Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
  Q_PROPERTY(QStringList enteredDarts READ enteredDarts NOTIFY changed)
  Q_PROPERTY(bool dartKeysEnabled READ dartKeysEnabled NOTIFY changed)
  Q_PROPERTY(QString viewedName READ viewedName NOTIFY changed)
  // The visit bar of the shown participant (the viewed one, else the one to throw), with what it has
  // typed, checked or entered: the middle number and its tint (0 none, 1 a visit being entered, 2
  // checked scores waiting), the checked scores with their sum and the points left after them, and
  // the three dart slots ({label, points, kind}: "" when free; kind 0 plain, 1 double, 2 treble) with
  // the points left after them.
  Q_PROPERTY(int visitNumber READ visitNumber NOTIFY changed)
  Q_PROPERTY(int visitTint READ visitTint NOTIFY changed)
  Q_PROPERTY(QStringList visitChecked READ visitChecked NOTIFY changed)
  Q_PROPERTY(int visitCheckedSum READ visitCheckedSum NOTIFY changed)
  Q_PROPERTY(int visitPointsLeft READ visitPointsLeft NOTIFY changed)
  Q_PROPERTY(RowListModel* visitDartModel READ visitDartModel CONSTANT)
  Q_PROPERTY(int visitDartsLeft READ visitDartsLeft NOTIFY changed)
  // 0: no outshot available, 1: none ("-"), 2: `checkoutRoutes` holds the routes, a row each whose
  // `darts` are {text, double} (a double or the bull stands out), the points it leaves last.
  Q_PROPERTY(int checkoutKind READ checkoutKind NOTIFY checkoutChanged)
  Q_PROPERTY(RowListModel* checkoutRoutes READ checkoutRoutes CONSTANT)
  Q_PROPERTY(int participantCount READ participantCount NOTIFY changed)
  // The index of the viewed participant, else of the one to throw; 0 when neither is known.
  Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)
  Q_PROPERTY(bool saved READ saved NOTIFY changed)
  // The shown participant's team ({uids, labels, currentIndex}), or null for a player or bot; its
  // member may be chosen only while it is the team to throw.
  Q_PROPERTY(QVariant shownTeam READ shownTeam NOTIFY changed)
  Q_PROPERTY(bool shownTeamReadOnly READ shownTeamReadOnly NOTIFY changed)

 public:
  X01MatchFace(std::shared_ptr<X01GameController> controller, std::shared_ptr<X01GameUiChannel> channel,
               QObject* parent = nullptr);

  const X01Game& game() const { return controller_->state().game; }

  // The rows of the participants in play order: uid, name, initials, color, remaining, legs, sets,
  // isBot, startedFirst, current, viewed (undefined when nobody is viewed), highlighted, the card's
  // chip texts setsText, legsText, averageText, checkoutText, dartsPerLegText, and the play order's
  // scoreText (the points left) and scoreNote.
  QVariantList participants() const;
  RowListModel* participantModel() { return &participantModel_; }
  RowListModel* scoreLogColumns() { return &scoreLogColumns_; }
  RowListModel* scoreLogRounds() { return &scoreLogRounds_; }
  RowListModel* settingsTiles() { return &settingsTiles_; }
  int typedNumber() const;
  QString checkedScores() const;
  bool digitsEnabled() const;
  bool canCheck() const;
  bool canSubmit() const;
  bool canUndo() const;
  bool locked() const;
  bool finished() const;
  bool botThrowing() const { return controller_->state().isBotThrowing; }
  QString throwingBotName() const;
  QString winnerName() const;
  int currentSet() const { return int(game()->settings->currentSet); }
  int currentLeg() const { return int(game()->settings->currentLeg); }
  int flashedKey() const { return flashedKey_; }
  bool dartInput() const { return game()->settings->scoreInputType == X01ScoreInputType::darts; }
  bool hasCurrent() const;
  QStringList enteredDarts() const;
  bool dartKeysEnabled() const;
  QString viewedName() const;
  int visitNumber() const { return int(shownVisit().number); }
  int visitTint() const { return int(shownVisit().tint); }
  QStringList visitChecked() const;
  int visitCheckedSum() const { return int(shownVisit().hint.sum); }
  int visitPointsLeft() const { return int(shownVisit().hint.pointsLeft.value_or(0)); }
  QVariantList visitDarts() const;
  RowListModel* visitDartModel() { return &visitDartModel_; }
  int visitDartsLeft() const { return int(shownVisit().dartsLeft); }
  // How many lines of chips a card shows with `height` inside it.
  Q_INVOKABLE int cardChipLines(qreal height, bool wide) const;
  int checkoutKind() const { return checkoutKind_; }
  RowListModel* checkoutRoutes() { return &checkoutRoutes_; }
  int participantCount() const { return int(game()->participants.size()); }
  int highlightedIndex() const;
  bool saving() const { return controller_->finishedGameSaving(); }
  bool saved() const { return controller_->finishedGameSaved(); }
  QVariant shownTeam() const;
  bool shownTeamReadOnly() const;

  Q_INVOKABLE void enterTypedDigit(int digit);
  Q_INVOKABLE void removeTypedInput();
  Q_INVOKABLE void clearTypedInput();
  Q_INVOKABLE void checkTypedScore();
  Q_INVOKABLE void submitTypedVisit();
  Q_INVOKABLE void undo();
  // A dart-pad key: `number` 0..20 or 25; `multiplier` 0 single, 1 double, 2 treble.
  Q_INVOKABLE void enterDart(int number, int multiplier);
  Q_INVOKABLE void toggleInputType();
  Q_INVOKABLE void viewParticipant(const QString& uid);
  Q_INVOKABLE void selectTeamMember(const QString& memberId);
  Q_INVOKABLE void rematch();
  // Answers to the controller's questions; darts used are kept within one to three.
  Q_INVOKABLE void answerCheckoutDarts(int dartsUsed, int dartsUsedOnDouble);
  Q_INVOKABLE void answerDartsAtDouble(int dartsUsedOnDouble);
  // Starts saving the finished match unless a save runs or it is stored already.
  Q_INVOKABLE void saveMatch();
  // The participants in play order as the match statistics route's extra (a std::vector<IX01Participant>).
  Q_INVOKABLE QVariant statsParticipants() const;
  // Opens the match statistics page over those participants.
  Q_INVOKABLE void openStatistics() const;
  // Whether the match page is the top page: neither its settings nor its statistics cover it.
  Q_INVOKABLE bool isTopPage() const;
  // Fills the score log with the shown participant's as it is now; false, leaving it as it was, when
  // nobody is shown. Each opening is reported to analytics.
  Q_INVOKABLE bool openScoreLog();
  // Fills the settings tiles with the match settings as they are now.
  Q_INVOKABLE void openMatchSettings();
  // One key press on the page: handled (true) only when the pad may take keys now.
  Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat, bool topmost, QObject* focusItem);
  Q_INVOKABLE void flashPadKey(int key);

 Q_SIGNALS:
  void changed();
  void flashedKeyChanged();
  void checkoutChanged();
  void askCheckoutDarts(int minDarts, int maxDartsAtDouble);
  void askDartsAtDouble(int maxDartsAtDouble);
  void matchFinished();
  void saveFailed(bool diskFull);
  // The double-in refusal of a typed total or of a dart, told by the controller.
  void scoreNotAllowed(int total);

 private:
  void onNotice(const X01UiNotice& notice);
  // Brings the lists the views hold on to up to date, telling only of what changed.
  void refreshLists();
  const IX01Participant* viewedParticipant() const;
  X01VisitBarView shownVisit() const;

  std::shared_ptr<X01GameController> controller_;
  Subscription stateSubscription_;
  Subscription noticeSubscription_;
  QTimer flashReset_;
  int flashedKey_ = -1;
  // The visit the controller's last question is about; the answer names it.
  std::optional<AnyX01Visit> pendingVisit_;
  RowListModel participantModel_;
  RowListModel visitDartModel_;
  RowListModel scoreLogColumns_;
  RowListModel scoreLogRounds_;
  RowListModel settingsTiles_;
  int checkoutKind_ = 1;
  RowListModel checkoutRoutes_;
};

}  // namespace qv
