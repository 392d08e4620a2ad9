#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <memory>

#include "domain/enums.h"
#include "participants/participant_chooser.h"
#include "participants/participants_services.h"
#include "platform/controller/subscription.h"
#include "ui/components/row_list_model.h"

namespace qv {

// Legs and sets are whole numbers from 1 to 99: unreadable text and 0 give 1, more than 99 gives 99.
std::int64_t legsOrSetsFromText(const QString& text);

// What a setup page does with its own game controller, whatever the game (see SetupLinkOf).
class SetupLink {
 public:
  virtual ~SetupLink() = default;
  // Hooks the page to the controller's states and to its own match-started notices.
  virtual void bind(std::function<void()> changed, std::function<void()> matchStarted) = 0;
  virtual std::int64_t sets() const = 0;
  virtual std::int64_t legs() const = 0;
  virtual int winType() const = 0;
  virtual void setSets(std::int64_t sets) = 0;
  virtual void setLegs(std::int64_t legs) = 0;
  virtual void setWinType(int index) = 0;
  // {uid, name, color, isTeam, isBot}, in play order.
  virtual QVariantList participants() const = 0;
  virtual void moveParticipant(int from, int to) = 0;
  virtual void removeParticipant(int index) = 0;
  virtual void shuffleParticipants() = 0;
  // The refusal of a start ({kind: "needHuman"} or {kind: "duplicate", player, team}), else empty.
  virtual QVariantMap startRefusal() const = 0;
  virtual bool startNeedsUser() const = 0;
  virtual void requestStart() = 0;
  virtual std::shared_ptr<ParticipantChooser> chooser() const = 0;
  virtual QVariant matchExtra() const = 0;
  virtual GameType game() const = 0;
  virtual void close() = 0;
};

// A setup page for QML over its own game controller: the settings every game has (sets, legs,
// win type), the participants in play order, the start checks, and matchStarted() when its own
// controller has started the match, which then opens in place of this page while it is on top (a
// rematch started on the match page above it posts the notice again, and that page is shown). A game's face
// adds its own settings. Closes the controller when it goes. UI thread only.
class GameSetupFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by a setup route")
  Q_PROPERTY(int sets READ sets NOTIFY changed)
  Q_PROPERTY(int legs READ legs NOTIFY changed)
  Q_PROPERTY(int winType READ winType NOTIFY changed)
  // The participants in play order ({uid, name, color, isTeam, isBot}), as named roles.
  Q_PROPERTY(RowListModel* participantModel READ participantModel CONSTANT)
  // A start that waits for the user to be loaded.
  Q_PROPERTY(bool startPending READ startPending NOTIFY startPendingChanged)

 public:
  ~GameSetupFace() override;

  int sets() const { return int(link_->sets()); }
  int legs() const { return int(link_->legs()); }
  int winType() const { return link_->winType(); }
  QVariantList participants() const { return link_->participants(); }
  RowListModel* participantModel() { return &participantModel_; }
  bool startPending() const { return startPending_; }

  Q_INVOKABLE void setSets(const QString& text) { link_->setSets(legsOrSetsFromText(text)); }
  Q_INVOKABLE void setLegs(const QString& text) { link_->setLegs(legsOrSetsFromText(text)); }
  Q_INVOKABLE void setWinType(int index) { link_->setWinType(index); }
  Q_INVOKABLE void moveParticipant(int from, int to) { link_->moveParticipant(from, to); }
  Q_INVOKABLE void removeParticipant(int index) { link_->removeParticipant(index); }
  Q_INVOKABLE void shuffleParticipants() { link_->shuffleParticipants(); }
  // The start checks; an empty map when the start was asked for, else {kind: "needHuman"},
  // {kind: "duplicate", player, team}, {kind: "waitingForUser"} (the start follows once the user
  // is loaded) or {kind: "noUser"} (there is no user to load).
  Q_INVOKABLE QVariantMap start();
  // The participants screen in selection mode over this page's controller; owned by the caller.
  Q_INVOKABLE QObject* makeParticipantsFace();
  // The controller as the match route takes it.
  Q_INVOKABLE QVariant matchExtra() const { return link_->matchExtra(); }
  GameType game() const { return link_->game(); }

 Q_SIGNALS:
  void changed();
  void matchStarted();
  void startPendingChanged();

 protected:
  GameSetupFace(std::unique_ptr<SetupLink> link, ParticipantsServices services, QObject* parent);
  // The link this face was made with, as the game's face made it.
  template <class L>
  L& linkAs() const {
    return static_cast<L&>(*link_);
  }

 private:
  void openMatch();

  std::unique_ptr<SetupLink> link_;
  ParticipantsServices services_;
  RowListModel participantModel_;
  Subscription userWait_;
  bool startPending_ = false;
};

}  // namespace qv
