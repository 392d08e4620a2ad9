#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "engines/controllers/x01_game_controller.h"
#include "participants/participants_services.h"

namespace qv {

// The start scores offered, in this order.
inline constexpr std::int64_t x01StartScores[] = {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001};

// Legs and sets are whole numbers from 1 to 99: unreadable text and 0 give 1, more than 99 gives 99.
std::int64_t legsOrSetsFromText(const QString& text);

// The X01 setup page for QML over the page's own game controller: the settings of the game it
// holds, its participants in play order, the start checks, and matchStarted() when its own
// controller starts the match. Closes the controller when it goes. UI thread only.
class X01SetupFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the X01 setup route")
  Q_PROPERTY(int sets READ sets NOTIFY changed)
  Q_PROPERTY(int legs READ legs NOTIFY changed)
  Q_PROPERTY(int points READ points NOTIFY changed)
  Q_PROPERTY(int winType READ winType NOTIFY changed)
  Q_PROPERTY(int scoreInputType READ scoreInputType NOTIFY changed)
  Q_PROPERTY(bool doubleIn READ doubleIn NOTIFY changed)
  Q_PROPERTY(bool doubleOut READ doubleOut NOTIFY changed)
  Q_PROPERTY(bool twoLegsDifference READ twoLegsDifference NOTIFY changed)
  Q_PROPERTY(QVariantList startScores READ startScores CONSTANT)
  // {uid, name, color, isTeam, isBot}, in play order.
  Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)

 public:
  X01SetupFace(std::shared_ptr<X01GameController> controller, ParticipantsServices services,
               QObject* parent = nullptr);
  ~X01SetupFace() override;

  // The settings shown: the last ones sent until the controller has taken them, so quick changes
  // in a row each build on the one before.
  const X01GameSettings& settings() const { return pending_ ? *pending_ : controller_->state().game->settings; }
  int sets() const { return int(settings()->sets); }
  int legs() const { return int(settings()->legs); }
  int points() const { return int(settings()->points); }
  int winType() const { return int(settings()->winType); }
  int scoreInputType() const { return int(settings()->scoreInputType); }
  bool doubleIn() const { return settings()->doubleIn; }
  bool doubleOut() const { return settings()->doubleOut; }
  bool twoLegsDifference() const { return settings()->twoLegsDifference; }
  QVariantList startScores() const;
  QVariantList participants() const;

  Q_INVOKABLE void setSets(const QString& text);
  Q_INVOKABLE void setLegs(const QString& text);
  Q_INVOKABLE void setPoints(int points);
  Q_INVOKABLE void setWinType(int index);
  Q_INVOKABLE void setScoreInputType(int index);
  Q_INVOKABLE void setDoubleIn(bool on);
  Q_INVOKABLE void setDoubleOut(bool on);
  Q_INVOKABLE void setTwoLegsDifference(bool on);
  Q_INVOKABLE void moveParticipant(int from, int to);
  Q_INVOKABLE void removeParticipant(int index);
  Q_INVOKABLE void shuffleParticipants();
  // The start checks; an empty map when the start was asked for, else {kind: "needHuman"} or
  // {kind: "duplicate", player, team}.
  Q_INVOKABLE QVariantMap start();
  // The participants screen in selection mode over this page's controller; owned by the caller.
  Q_INVOKABLE QObject* makeParticipantsFace();
  // The controller as the match route takes it.
  Q_INVOKABLE QVariant matchExtra() const;

 Q_SIGNALS:
  void changed();
  void matchStarted();

 private:
  void changeSettings(X01GameSettings::Copy copy);
  std::vector<IX01Participant> lineup() const;

  void send(X01GameSettings next);

  std::shared_ptr<X01GameController> controller_;
  ParticipantsServices services_;
  std::optional<X01GameSettings> pending_;
  Subscription states_;
  Subscription notices_;
};

}  // namespace qv
