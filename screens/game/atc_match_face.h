#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "engines/controllers/atc_game_controller.h"
#include "platform/controller/listener_list.h"
#include "ui/components/row_list_model.h"

namespace qv {

// AtcGameController for the Around-the-clock match page: the scoreboard rows, the shown
// participant's targets (list cells and board marks), the pad's dart slots and lock as read-only
// properties; invokables that only send events; the controller's own notices as signals. The
// controller saves the finished match itself; this shows how its save goes and asks it again after
// a failure. Keeps the controller alive without closing it (the route does). UI thread only.
class AtcMatchFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  // In play order, updated row by row: uid, name, initials, color, startedFirst, target (the card's
  // text), done, sets, legs, hits, isBot, current, viewed (undefined when nobody is viewed), and the
  // play order's scoreText (the target) and scoreNote (the leg's hits).
  Q_PROPERTY(RowListModel* participantModel READ participantModel CONSTANT)
  Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY changed)
  // The participant shown below the scoreboard: the viewed one, else the one to throw.
  Q_PROPERTY(bool hasShown READ hasShown NOTIFY changed)
  Q_PROPERTY(QString shownUid READ shownUid NOTIFY changed)
  Q_PROPERTY(QColor shownColor READ shownColor NOTIFY changed)
  // The shown team's members for the member selector ({uids, labels, currentIndex}); none for a
  // player or bot.
  Q_PROPERTY(QVariant shownTeam READ shownTeam NOTIFY changed)
  Q_PROPERTY(bool shownTeamReadOnly READ shownTeamReadOnly NOTIFY changed)
  Q_PROPERTY(int shownTarget READ shownTarget NOTIFY changed)
  // 21 AtcTargetMark values each, targets 1..20 then the bull.
  Q_PROPERTY(QVariantList listMarks READ listMarks NOTIFY changed)
  Q_PROPERTY(QVariantList boardMarks READ boardMarks NOTIFY changed)
  Q_PROPERTY(QString ringPrefix READ ringPrefix NOTIFY changed)
  Q_PROPERTY(bool doubles READ doubles NOTIFY changed)
  Q_PROPERTY(bool trebles READ trebles NOTIFY changed)
  Q_PROPERTY(int scrollCell READ scrollCell NOTIFY changed)
  // The visit in progress: 1 hit, 0 miss, -1 an empty slot.
  Q_PROPERTY(QVariantList padSlots READ padSlots NOTIFY changed)
  Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed)
  Q_PROPERTY(bool locked READ locked NOTIFY changed)
  Q_PROPERTY(bool finished READ finished NOTIFY changed)
  Q_PROPERTY(bool botThrowing READ botThrowing NOTIFY changed)
  Q_PROPERTY(QString throwingBotName READ throwingBotName NOTIFY changed)
  Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY changed)
  Q_PROPERTY(bool saved READ saved NOTIFY changed)

 public:
  AtcMatchFace(std::shared_ptr<AtcGameController> controller, std::shared_ptr<AtcGameUiChannel> channel,
               QObject* parent = nullptr);

  const AtcGame& game() const { return controller_->state().game; }
  const IAtcParticipant* shown() const;

  QVariantList participants() const;
  RowListModel* participantModel() { return &participantModel_; }
  int highlightedIndex() const;
  bool hasShown() const { return shown() != nullptr; }
  QString shownUid() const;
  QColor shownColor() const;
  QVariant shownTeam() const;
  bool shownTeamReadOnly() const;
  int shownTarget() const;
  QVariantList listMarks() const;
  QVariantList boardMarks() const;
  QString ringPrefix() const;
  bool doubles() const;
  bool trebles() const;
  int scrollCell() const;
  QVariantList padSlots() const;
  bool hasCurrent() const;
  bool locked() const;
  bool finished() const { return game()->status == GameStatus::finished; }
  bool botThrowing() const { return controller_->state().isBotThrowing; }
  QString throwingBotName() const;
  QString winnerName() const;
  bool saving() const { return controller_->finishedGameSaving(); }
  bool saved() const { return controller_->finishedGameSaved(); }

  Q_INVOKABLE void hit();
  Q_INVOKABLE void miss();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void viewParticipant(const QString& uid);
  Q_INVOKABLE void selectTeamMember(const QString& memberId);
  Q_INVOKABLE void rematch();
  // Starts saving the finished match unless a save runs or it is stored already.
  Q_INVOKABLE void saveMatch();
  // The participants in play order as the match statistics route's extra (a std::vector<IAtcParticipant>).
  Q_INVOKABLE QVariant statsParticipants() const;
  // Opens the match statistics page over those participants.
  Q_INVOKABLE void openStatistics() const;
  // The list's scroll offset that brings `cell` into view (see atcTargetListOffset).
  Q_INVOKABLE double listOffset(int cell, int columns, double ratio, double width, double height) const;

 Q_SIGNALS:
  void changed();
  void matchFinished();
  void saveFailed(bool diskFull);
  void setWon();

 private:
  void onNotice(const AtcUiNotice& notice);

  std::shared_ptr<AtcGameController> controller_;
  Subscription stateSubscription_;
  Subscription noticeSubscription_;
  RowListModel participantModel_;
};

}  // namespace qv
