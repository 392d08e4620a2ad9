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

namespace qv {

// X01GameController for the X01 match page: the scoreboard, the visit being entered (number pad or
// dart pad), the checkout suggestion and the keys' states as read-only properties, invokables that
// only send events, and the controller's own notices (other controllers' are never heard) as
// signals. A finished match is saved for the current user, waiting for the user when none is loaded
// yet; a failed save is reported and can be retried, and only one save runs at a time. Keeps the
// controller alive without closing it (the route does). UI thread only.
class X01MatchFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)
  Q_PROPERTY(QVariantList scoreLog READ scoreLog NOTIFY changed)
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
  Q_PROPERTY(int viewedRemaining READ viewedRemaining NOTIFY changed)
  // 0: no outshot available, 1: none ("-"), 2: `checkoutRoutes` holds the routes (lists of texts).
  Q_PROPERTY(int checkoutKind READ checkoutKind NOTIFY changed)
  Q_PROPERTY(QVariantList checkoutRoutes READ checkoutRoutes NOTIFY changed)
  Q_PROPERTY(int participantCount READ participantCount NOTIFY changed)
  // The index of the viewed participant, else of the one to throw; 0 when neither is known.
  Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY changed)
  Q_PROPERTY(bool saving READ saving NOTIFY saveStateChanged)
  Q_PROPERTY(bool saved READ saved NOTIFY changed)

 public:
  using CurrentUser = std::function<std::optional<User>()>;
  X01MatchFace(std::shared_ptr<X01GameController> controller, std::shared_ptr<X01GameUiChannel> channel,
               CurrentUser currentUser, QObject* parent = nullptr);

  const X01Game& game() const { return controller_->state().game; }

  QVariantList participants() const;
  QVariantList scoreLog() const;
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
  int viewedRemaining() const;
  int checkoutKind() const;
  QVariantList checkoutRoutes() const;
  int participantCount() const { return int(game()->participants.size()); }
  int highlightedIndex() const;
  bool saving() const { return saving_; }
  bool saved() const { return !game()->uid.empty() && savedUid_ == game()->uid; }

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
  // One key press on the page: handled (true) only when the pad may take keys now.
  Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat, bool topmost, QObject* focusItem);
  Q_INVOKABLE void flashPadKey(int key);

 Q_SIGNALS:
  void changed();
  void flashedKeyChanged();
  void saveStateChanged();
  void askCheckoutDarts(int minDarts, int maxDartsAtDouble);
  void askDartsAtDouble(int maxDartsAtDouble);
  void matchFinished();
  void saveFailed();
  // The double-in refusal of a typed total or of a dart.
  void scoreNotAllowed(int total);

 private:
  void onNotice(const X01UiNotice& notice);
  void startSave();
  const IX01Participant* viewedParticipant() const;

  std::shared_ptr<X01GameController> controller_;
  CurrentUser currentUser_;
  Subscription stateSubscription_;
  Subscription noticeSubscription_;
  QTimer flashReset_;
  // Polls for the user while a finished match waits for one to be saved for.
  QTimer userWait_;
  int flashedKey_ = -1;
  bool saving_ = false;
  std::string savedUid_;
  std::optional<AnyX01Visit> pendingVisit_;
};

}  // namespace qv
