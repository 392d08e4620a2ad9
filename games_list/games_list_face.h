#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <memory>

#include "games_list/games_list_services.h"
#include "tables/controller_table_source.h"
#include "tables/paged_table_model.h"

namespace qv {

// The games screen for QML: one table per game type (tab 0 X01, 1 Cricket, 2 Around the clock),
// each over its own list controller; the search, the delete of the selected games, and the
// buttons of a row (resume or replay, statistics), which open their pages through the session's
// navigator. Owns its controllers and closes them when it goes. UI thread only.
class GamesListFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the games route")
  Q_PROPERTY(PagedTableModel* x01Table READ x01Table CONSTANT)
  Q_PROPERTY(PagedTableModel* cricketTable READ cricketTable CONSTANT)
  Q_PROPERTY(PagedTableModel* atcTable READ atcTable CONSTANT)

 public:
  explicit GamesListFace(GamesListServices services, QObject* parent = nullptr);
  ~GamesListFace() override;

  PagedTableModel* x01Table() { return &x01Table_; }
  PagedTableModel* cricketTable() { return &cricketTable_; }
  PagedTableModel* atcTable() { return &atcTable_; }

  // The tab's games whose status, participants or winner contain `text`; every game for an empty
  // text.
  Q_INVOKABLE void search(int tab, const QString& text, bool caseSensitive);
  // Deletes the tab's selected games that are shown; the selection is emptied.
  Q_INVOKABLE void deleteSelected(int tab);
  // Resumes the game of the row, or replays it when it is finished.
  Q_INVOKABLE void open(int tab, int row);
  // The match statistics page of the row's game, with the participants read from the stored game.
  Q_INVOKABLE void openStatistics(int tab, int row);
  // The statistics page of the players of the row's team `teamUid`.
  Q_INVOKABLE void openTeamStatistics(int tab, int row, const QString& teamUid);

 Q_SIGNALS:
  // A row's game could not be opened or its statistics shown (gone, unreadable): nothing was pushed.
  void openFailed();

 private:
  PagedTableModel& table(int tab);
  void pushStatistics(int tab, int row, const QString& teamUid);
  template <class Controller>
  void removeSelected(PagedTableModel& table, const std::shared_ptr<Controller>& controller);

  GamesListServices services_;
  std::shared_ptr<X01GamesListController> x01Controller_;
  std::shared_ptr<CricketGamesListController> cricketController_;
  std::shared_ptr<AtcGamesListController> atcController_;
  PagedTableModel x01Table_;
  PagedTableModel cricketTable_;
  PagedTableModel atcTable_;
  std::unique_ptr<ControllerTableSource<X01GamesListController, X01GamesListPageRequested, UserController>> x01Source_;
  std::unique_ptr<ControllerTableSource<CricketGamesListController, CricketGamesListPageRequested, UserController>>
      cricketSource_;
  std::unique_ptr<ControllerTableSource<AtcGamesListController, AtcGamesListPageRequested, UserController>> atcSource_;
};

}  // namespace qv
