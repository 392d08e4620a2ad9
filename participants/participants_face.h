#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "participants/participant_chooser.h"
#include "participants/participants_services.h"
#include "tables/controller_table_source.h"
#include "tables/paged_table_model.h"
#include "ui/components/row_list_model.h"

namespace qv {

// The participants screen for QML: the players and teams tables over their own list controllers,
// the delete with its warning, the bots panel and, in selection mode, the choice of a game's
// participants through its chooser. Selections are kept by uid; rows that leave a table stay
// selected. Owns its controllers and closes them when it goes. UI thread only.
class ParticipantsFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the participants route or a setup page")
  Q_PROPERTY(PagedTableModel* playersTable READ playersTable CONSTANT)
  Q_PROPERTY(PagedTableModel* teamsTable READ teamsTable CONSTANT)
  Q_PROPERTY(bool selectionMode READ selectionMode CONSTANT)
  Q_PROPERTY(int botLevel READ botLevel WRITE setBotLevel NOTIFY botChanged)
  Q_PROPERTY(bool addBot READ addBot WRITE setAddBot NOTIFY botChanged)
  // Rows of {labelKey, label, value, icon}; none outside selection mode.
  Q_PROPERTY(RowListModel* botLevelInfoModel READ botLevelInfoModel CONSTANT)
  Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)

 public:
  // `chooser` only in selection mode.
  ParticipantsFace(ParticipantsServices services, std::shared_ptr<ParticipantChooser> chooser = nullptr,
                   QObject* parent = nullptr);
  ~ParticipantsFace() override;

  PagedTableModel* playersTable() { return &playersTable_; }
  PagedTableModel* teamsTable() { return &teamsTable_; }
  bool selectionMode() const { return chooser_ != nullptr; }
  int botLevel() const { return botLevel_; }
  void setBotLevel(int level);
  bool addBot() const { return addBot_; }
  void setAddBot(bool on);
  QVariantList botLevelInfo() const;
  RowListModel* botLevelInfoModel() { return &botLevelInfoModel_; }
  bool hasUser() const;

  const std::set<std::string>& removedUids() const { return removedUids_; }
  std::vector<Player> selectedPlayers() const;
  std::vector<Team> selectedTeams() const;

  // Tab 0 players, 1 teams. Looks up the stored teams that deleting the selected players takes
  // with them, then asks through deleteConfirmationNeeded(): the names of those whose own row reads,
  // and how many more go whose row cannot be read.
  Q_INVOKABLE void requestDelete(int tab);
  // Deletes the selected rows of the tab that are shown (and, for players, the teams named in the
  // warning); the selections are emptied.
  Q_INVOKABLE void confirmDelete(int tab);
  // A dialog face for a new participant (row -1) or the participant of a row; null for a row whose
  // participant is not held. Owned by the caller (QML).
  Q_INVOKABLE QObject* openPlayerDialog(int row);
  Q_INVOKABLE QObject* openTeamDialog(int row);
  // The participant colour of a row as #AARRGGBB; grey for a row not held.
  Q_INVOKABLE QString colorOf(int tab, int row) const;
  // Selection mode: hands the choice to the chooser. An empty map when done (closeRequested()
  // follows), else {kind: "teamConflict", names} or {kind: "tooMany", max}.
  Q_INVOKABLE QVariantMap confirmSelection();

 Q_SIGNALS:
  void botChanged();
  void userChanged();
  void deleteConfirmationNeeded(int tab, int count, const QStringList& teamNames, int unreadableTeams);
  void deleteFailed();
  void closeRequested();

 private:
  void remember(const std::vector<Player>& players);
  void remember(const std::vector<Team>& teams);
  void preselect(PagedTableModel& table);
  void trackDeselection(const QStringList& added, const QStringList& removed);
  void followPlayersDelete(const PlayersTableState& state);

  ParticipantsServices services_;
  std::shared_ptr<ParticipantChooser> chooser_;
  std::shared_ptr<PlayersTableController> playersController_;
  std::shared_ptr<TeamsTableController> teamsController_;
  PagedTableModel playersTable_;
  PagedTableModel teamsTable_;
  std::unique_ptr<ControllerTableSource<PlayersTableController, PlayersTablePageRequested, UserController>>
      playersSource_;
  std::unique_ptr<ControllerTableSource<TeamsTableController, TeamsTablePageRequested, UserController>>
      teamsSource_;
  std::map<std::string, Player> knownPlayers_;
  std::map<std::string, Team> knownTeams_;
  std::vector<std::string> preselectedUids_;
  std::set<std::string> removedUids_;
  std::vector<Team> teamsToDelete_;
  // The players of a delete on its way, and the teams that go with them once it has succeeded.
  std::vector<std::string> deletingPlayers_;
  std::vector<Team> teamsGoingWithPlayers_;
  int botLevel_ = 1;
  bool addBot_ = false;
  RowListModel botLevelInfoModel_;
  Subscription playersStates_;
  Subscription teamsStates_;
  Subscription userStates_;
};

}  // namespace qv
