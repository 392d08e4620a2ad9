/*
 * Gives QML the X01 settings as read-only properties with invokable setters beside them. The
 * getters read the settings through the setup link on each call, and the setters hand changes to
 * that link, so the page keeps no copy of its own that could go stale.
 */
#pragma once

#include "participants/game_setup_face.h"
#include "participants/game_setup_traits.h"
#include "participants/setup_link.h"

namespace qv {

// The start scores offered, in this order.
inline constexpr std::int64_t x01StartScores[] = {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001};

// The X01 setup page: the common setup page with X01's own settings. UI thread only.
class X01SetupFace final : public GameSetupFace {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the X01 setup route")
  Q_PROPERTY(int points READ points NOTIFY changed)
  Q_PROPERTY(int scoreInputType READ scoreInputType NOTIFY changed)
  Q_PROPERTY(bool doubleIn READ doubleIn NOTIFY changed)
  Q_PROPERTY(bool doubleOut READ doubleOut NOTIFY changed)
  Q_PROPERTY(bool twoLegsDifference READ twoLegsDifference NOTIFY changed)
  Q_PROPERTY(QVariantList startScores READ startScores CONSTANT)

 public:
  X01SetupFace(std::shared_ptr<X01GameController> controller, ParticipantsServices services,
               QObject* parent = nullptr);

  // The offered scores end at 1001, so narrowing to int loses nothing for them.
  int points() const { return int(settings()->points); }
  int scoreInputType() const { return int(settings()->scoreInputType); }
  bool doubleIn() const { return settings()->doubleIn; }
  bool doubleOut() const { return settings()->doubleOut; }
  bool twoLegsDifference() const { return settings()->twoLegsDifference; }
  QVariantList startScores() const;

  Q_INVOKABLE void setPoints(int points);
  Q_INVOKABLE void setScoreInputType(int index);
  // Sends the full settings with this one field replaced, so the other fields keep the values they
  // have at the time of the call.
  Q_INVOKABLE void setDoubleIn(bool on) { setup_.sendSettings(settings().copyWith({.doubleIn = on})); }
  Q_INVOKABLE void setDoubleOut(bool on) { setup_.sendSettings(settings().copyWith({.doubleOut = on})); }
  Q_INVOKABLE void setTwoLegsDifference(bool on) {
    setup_.sendSettings(settings().copyWith({.twoLegsDifference = on}));
  }

 private:
  const X01GameSettings& settings() const { return setup_.settings(); }

  // Refers to the link handed to the base class, which is why the base has to be constructed
  // first.
  SetupLinkOf<X01Setup>& setup_;
};

}  // namespace qv
