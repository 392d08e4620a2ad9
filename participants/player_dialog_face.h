#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "participants/form_status.h"
#include "participants/participants_services.h"

namespace qv {

// The player dialog for QML over its own form controller: the name as typed, the message under it
// (a failed save's as its text key, errorKey, for the dialog to show in the player's language) and
// the status (FormStatus index). On success it tells the screen's tables and asks to close.
// Closes its form controller when it goes. UI thread only.
class PlayerDialogFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the participants screen")
  Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(bool nameTouched READ nameTouched NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)
  Q_PROPERTY(int status READ status NOTIFY changed)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

 public:
  PlayerDialogFace(std::shared_ptr<PlayerFormController> form,
                   std::shared_ptr<PlayersTableController> players,
                   std::shared_ptr<TeamsTableController> teams, UserController* user,
                   std::optional<Player> edited, QObject* parent = nullptr);
  ~PlayerDialogFace() override;

  bool isEdit() const { return isEdit_; }
  QString name() const { return QString::fromStdString(form_->state().name.value); }
  bool nameTouched() const { return !form_->state().name.isPure; }
  QString errorMessage() const { return QString::fromStdString(form_->state().errorMessage); }
  QString errorKey() const {
    return form_->state().errorMessage == kFormSaveFailedMessage ? QString(kFormSaveFailedKey) : QString();
  }
  int status() const { return int(form_->state().status); }
  bool canSubmit() const { return user_ && user_->state().user.has_value(); }

  Q_INVOKABLE void setName(const QString& text);
  Q_INVOKABLE void clearName();
  Q_INVOKABLE void submit();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void changed();
  void closeRequested();

 private:
  std::shared_ptr<PlayerFormController> form_;
  std::shared_ptr<PlayersTableController> players_;
  std::shared_ptr<TeamsTableController> teams_;
  UserController* user_;
  bool isEdit_;
  bool reported_ = false;
  Subscription states_;
  Subscription userStates_;
};

}  // namespace qv
