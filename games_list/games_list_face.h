#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "games_list/games_list_services.h"
#include "tables/paged_table_model.h"

namespace qv {

// The games list's tabs, one per listed game in the order of GameType. Roles: `table` (its
// PagedTableModel), `name` (its table goes by "<name>GamesTable"), `iconName`, `labelKey` (an L10n
// key) and `teamStatistics` (whether a row offers its teams' statistics).
class GamesListTabs : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count CONSTANT)

 public:
  enum Role { TableRole = Qt::UserRole + 1, NameRole, IconRole, LabelKeyRole, TeamStatisticsRole };

  // One game's table and what stands behind it.
  struct Tab {
    std::unique_ptr<PagedTableModel> table;
    std::unique_ptr<PagedTableSource> source;  // none without a controller
    // Deletes the games of these uids that the controller holds.
    std::function<void(const QStringList&)> remove;
    std::function<void()> close;
    QString name;
    QString iconName;
    QString labelKey;
    bool teamStatistics = false;
  };

  explicit GamesListTabs(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int count() const { return int(tabs_.size()); }
  // The role names as keys; an empty map outside the list.
  Q_INVOKABLE QVariantMap get(int row) const;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Null outside the list.
  Tab* at(int tab);
  std::vector<Tab>& all() { return tabs_; }

 private:
  std::vector<Tab> tabs_;
};

// The games screen for QML: one tab per game type, each table over its own list controller; the
// search, the delete of the selected games, and the buttons of a row (resume or replay, statistics),
// which open their pages through the session's navigator. Owns its controllers and closes them
// when it goes. A tab outside the list does nothing. UI thread only.
class GamesListFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the games route")
  Q_PROPERTY(GamesListTabs* tabs READ tabs CONSTANT)

 public:
  explicit GamesListFace(GamesListServices services, QObject* parent = nullptr);
  ~GamesListFace() override;

  GamesListTabs* tabs() { return &tabs_; }
  // The tab's table; null outside the list.
  Q_INVOKABLE PagedTableModel* table(int tab);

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
  // `damaged` when the game is there but its stored data cannot be read, so no retry will open it.
  void openFailed(bool damaged);

 private:
  // The stored id of the tab's row; none outside the table.
  std::optional<std::int64_t> rowId(int tab, int row);
  void pushStatistics(int tab, int row, const QString& teamUid);

  GamesListServices services_;
  GamesListTabs tabs_;
};

}  // namespace qv
