#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/cricket_game_controller.h"
#include "platform/controller/listener_list.h"
#include "ui/components/row_list_model.h"

namespace qv {

// CricketGameController for the Cricket match page: the cards, the target board, the pad's keys and
// the shown participant's score log as read-only properties, invokables that only send events, and
// the controller's own notices (other controllers' are never heard) as signals. Keys are sent as
// pressed, stamped with the turn they were pressed in, and the controller judges them on its own
// state: they do nothing while input is locked (a bot throws, another participant is viewed, the
// match is over) or once their turn has passed. The controller saves the finished match itself; this
// shows how its save goes. Keeps the controller alive without closing it (the route does). UI thread
// only.
class CricketMatchFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  // In play order, updated row by row: uid, name, initials, color, totalScore, legs (won in this
  // set), current, viewed (undefined when nobody is viewed), startedFirst, isBot, and the play
  // order's scoreText (the points) and scoreNote.
  Q_PROPERTY(RowListModel* participantModel READ participantModel CONSTANT)
  // The enabled target numbers in the settings' order, updated row by row: number, closed, marks
  // (one per participant).
  Q_PROPERTY(RowListModel* boardModel READ boardModel CONSTANT)
  // Every number of the settings by its text: {enabled, closed}.
  Q_PROPERTY(QVariantMap targets READ targets NOTIFY changed)
  // The shown participant's log: a column per member, a row per round (label, tip, cells: a
  // column's {darts: three {text, tone} (tone a CricketDartTone, -1 an empty slot), empty, pointsText}).
  Q_PROPERTY(QStringList scoreLogColumns READ scoreLogColumns NOTIFY changed)
  Q_PROPERTY(RowListModel* scoreLogRounds READ scoreLogRounds CONSTANT)
  Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
  Q_PROPERTY(bool roundFinished READ roundFinished NOTIFY changed)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
  Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
  Q_PROPERTY(bool locked READ locked NOTIFY changed)
  Q_PROPERTY(bool finished READ finished NOTIFY changed)
  Q_PROPERTY(bool botThrowing READ botThrowing NOTIFY changed)
  Q_PROPERTY(QString throwingBotName READ throwingBotName NOTIFY changed)
  Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
  Q_PROPERTY(int currentSet READ currentSet NOTIFY changed)
  Q_PROPERTY(int currentLeg READ currentLeg NOTIFY changed)
  Q_PROPERTY(int sets READ sets NOTIFY changed)
  Q_PROPERTY(int legs READ legs NOTIFY changed)
  // The set and leg in play, of how many: "1/3".
  Q_PROPERTY(QString setsText READ setsText NOTIFY changed)
  Q_PROPERTY(QString legsText READ legsText NOTIFY changed)
  // The index of the viewed participant, else of the one to throw; 0 when neither is known.
  Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY changed)
  // The shown participant's team ({uids, labels, currentIndex}), or null for a player or bot.
  Q_PROPERTY(QVariant shownTeam READ shownTeam NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)
  Q_PROPERTY(bool saved READ saved NOTIFY changed)

 public:
  CricketMatchFace(std::shared_ptr<CricketGameController> controller,
                   std::shared_ptr<CricketGameUiChannel> channel, QObject* parent = nullptr);

  const CricketGame& game() const { return controller_->state().game; }

  QVariantList participants() const;
  RowListModel* participantModel() { return &participantModel_; }
  QVariantList boardRows() const;
  RowListModel* boardModel() { return &boardModel_; }
  QVariantMap targets() const;
  QStringList scoreLogColumns() const;
  RowListModel* scoreLogRounds() { return &scoreLogRounds_; }
  bool hasCurrent() const;
  bool roundFinished() const;
  bool canSubmit() const;
  bool canClear() const;
  bool canUndo() const;
  bool locked() const;
  bool finished() const;
  bool botThrowing() const { return controller_->state().isBotThrowing; }
  QString throwingBotName() const;
  QString winnerName() const;
  int currentSet() const { return int(game()->settings->currentSet); }
  int currentLeg() const { return int(game()->settings->currentLeg); }
  int sets() const { return int(game()->settings->sets); }
  int legs() const { return int(game()->settings->legs); }
  QString setsText() const;
  QString legsText() const;
  int highlightedIndex() const;
  QVariant shownTeam() const;
  bool saving() const { return controller_->finishedGameSaving(); }
  bool saved() const { return controller_->finishedGameSaved(); }

  // A number key (10..20, 25) or the miss key (0); `multiplier` 0 single, 1 double, 2 treble.
  Q_INVOKABLE void enterDart(int number, int multiplier);
  Q_INVOKABLE void submitRound();
  Q_INVOKABLE void removeDart();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void toggleViewed(const QString& uid);
  Q_INVOKABLE void rematch();
  // Whether the score log has a participant to show; when it has, the log's opening is reported.
  Q_INVOKABLE bool openScoreLog() const;
  // The participants in play order, as the match statistics page takes them.
  Q_INVOKABLE QVariant statsParticipants() const;
  // Opens the match statistics page over those participants.
  Q_INVOKABLE void openStatistics() const;
  // Starts saving the finished match unless a save runs or it is stored already.
  Q_INVOKABLE void saveMatch();

 Q_SIGNALS:
  void changed();
  void matchStarted();
  void legWon();
  void setWon();
  void matchFinished();
  void saveFailed(bool diskFull);
  // Scroll requests: the board's participant column, and the row of the number just hit.
  void participantIndexShown(int index);
  void numberRowShown(int row);

 private:
  void onNotice(const CricketUiNotice& notice);
  // Brings the lists the views hold on to up to date, telling only of what changed.
  void refreshLists();
  QVariantList scoreLogRows() const;

  std::shared_ptr<CricketGameController> controller_;
  Subscription stateSubscription_;
  Subscription noticeSubscription_;
  RowListModel participantModel_;
  RowListModel boardModel_;
  RowListModel scoreLogRounds_;
};

}  // namespace qv
