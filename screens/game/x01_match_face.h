#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/x01_game_controller.h"
#include "platform/controller/listener_list.h"

namespace qv {

// X01GameController for the X01 match page: the scoreboard, the typed visit and the keys' states as
// read-only properties, invokables that only send events, and the controller's own notices (other
// controllers' are never heard) as signals. A finished match is saved for the current user; a failed
// save is reported and can be retried, and only one save runs at a time. Keeps the controller alive
// without closing it (the route does). UI thread only.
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
  Q_PROPERTY(QString throwingBotName READ throwingBotName NOTIFY changed)
  Q_PROPERTY(QString winnerName READ winnerName NOTIFY changed)
  Q_PROPERTY(int currentSet READ currentSet NOTIFY changed)
  Q_PROPERTY(int currentLeg READ currentLeg NOTIFY changed)
  Q_PROPERTY(int flashedKey READ flashedKey NOTIFY flashedKeyChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY saveStateChanged)
  Q_PROPERTY(bool saved READ saved NOTIFY saveStateChanged)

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
  QString throwingBotName() const;
  QString winnerName() const;
  int currentSet() const { return int(game()->settings->currentSet); }
  int currentLeg() const { return int(game()->settings->currentLeg); }
  int flashedKey() const { return flashedKey_; }
  bool saving() const { return saving_; }
  bool saved() const { return saved_; }

  Q_INVOKABLE void enterTypedDigit(int digit);
  Q_INVOKABLE void removeTypedInput();
  Q_INVOKABLE void clearTypedInput();
  Q_INVOKABLE void checkTypedScore();
  Q_INVOKABLE void submitTypedVisit();
  Q_INVOKABLE void undo();
  // Answers to the controller's questions; darts used are kept within one to three.
  Q_INVOKABLE void answerCheckoutDarts(int dartsUsed, int dartsUsedOnDouble);
  Q_INVOKABLE void answerDartsAtDouble(int dartsUsedOnDouble);
  // Starts saving the finished match unless a save runs or it is stored already.
  Q_INVOKABLE void saveMatch();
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
  // The double-in refusal of a typed total.
  void scoreNotAllowed(int total);

 private:
  void onNotice(const X01UiNotice& notice);

  std::shared_ptr<X01GameController> controller_;
  CurrentUser currentUser_;
  Subscription stateSubscription_;
  Subscription noticeSubscription_;
  QTimer flashReset_;
  int flashedKey_ = -1;
  bool saving_ = false;
  bool saved_ = false;
  std::optional<AnyX01Visit> pendingVisit_;
};

}  // namespace qv
