#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

#include "participants/participants_services.h"
#include "ui/components/row_list_model.h"

namespace qv {

// The team dialog for QML over its own form controller: the name, the members in order (up to
// 6), the member search and the messages. A localized member message, a failed save's too, is given
// as a text key and its argument (memberErrorKey, memberErrorArg); the form's other fixed messages
// as memberErrorText. On success it tells the teams table and asks to close. UI thread only.
class TeamDialogFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the participants screen")
  Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
  Q_PROPERTY(QString name READ name NOTIFY changed)
  Q_PROPERTY(int status READ status NOTIFY changed)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
  Q_PROPERTY(QString nameErrorText READ nameErrorText NOTIFY changed)
  Q_PROPERTY(QString memberErrorText READ memberErrorText NOTIFY changed)
  Q_PROPERTY(QString memberErrorKey READ memberErrorKey NOTIFY changed)
  Q_PROPERTY(QString memberErrorArg READ memberErrorArg NOTIFY changed)
  // The members in order and the players found by the member search: {id, uid, name, color} each,
  // as named roles.
  Q_PROPERTY(RowListModel* memberModel READ memberModel CONSTANT)
  Q_PROPERTY(RowListModel* suggestionModel READ suggestionModel CONSTANT)

 public:
  static constexpr int kMaxMembers = 6;
  enum ChoiceResult { added = 0, alreadyMember = 1, full = 2 };
  Q_ENUM(ChoiceResult)

  TeamDialogFace(std::shared_ptr<TeamFormController> form, std::shared_ptr<TeamsTableController> teams,
                 std::shared_ptr<GetPlayersUseCase> players, UserController* user, std::optional<Team> edited,
                 QObject* parent = nullptr);
  ~TeamDialogFace() override;

  bool isEdit() const { return isEdit_; }
  QString name() const { return QString::fromStdString(form_->state().name.value); }
  int status() const { return int(form_->state().status); }
  bool canSubmit() const { return user_ && user_->state().user.has_value(); }
  QString nameErrorText() const { return nameErrorText_; }
  QString memberErrorText() const { return memberErrorText_; }
  QString memberErrorKey() const { return memberErrorKey_; }
  QString memberErrorArg() const { return memberErrorArg_; }
  QVariantList members() const;
  QVariantList suggestions() const;
  RowListModel* memberModel() { return &memberModel_; }
  RowListModel* suggestionModel() { return &suggestionModel_; }

  Q_INVOKABLE void setName(const QString& text);
  Q_INVOKABLE void clearName();
  // The members' names joined by "&" become the name.
  Q_INVOKABLE void joinNames();
  Q_INVOKABLE void searchMembers(const QString& text);
  Q_INVOKABLE int chooseSuggestion(int index);
  Q_INVOKABLE void shuffleMembers();
  Q_INVOKABLE void moveMember(int from, int to);
  Q_INVOKABLE void removeMember(int index);
  Q_INVOKABLE void submit();
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void changed();
  void suggestionsChanged();
  void closeRequested();

 private:
  void setMemberError(QString key, QString arg, QString text);

  std::shared_ptr<TeamFormController> form_;
  std::shared_ptr<TeamsTableController> teams_;
  std::shared_ptr<GetPlayersUseCase> players_;
  UserController* user_;
  bool isEdit_;
  bool reported_ = false;
  QString nameErrorText_;
  QString memberErrorText_;
  QString memberErrorKey_;
  QString memberErrorArg_;
  std::vector<Player> suggestions_;
  RowListModel memberModel_;
  RowListModel suggestionModel_;
  int searchTicket_ = 0;
  Subscription states_;
  Subscription userStates_;
};

}  // namespace qv
