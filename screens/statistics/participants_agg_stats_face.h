#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "engines/controllers/agg_stats_controller.h"
#include "screens/statistics/agg_stats_route_args.h"
#include "screens/statistics/agg_stats_table_source.h"
#include "tables/paged_table_model.h"
#include "user/user_controller.h"

namespace qv {

// Where the chooser gets one game's two controllers (a new one each), and its tab's icon and the
// L10n key of its label.
template <class Game>
struct AggStatsChooserControllers {
  std::function<std::shared_ptr<typename AggStatsControllersOf<Game>::Players>()> players;
  std::function<std::shared_ptr<typename AggStatsControllersOf<Game>::Teams>()> teams;
  QString iconName;
  QString labelKey;
};

// Where the chooser gets the controllers of every listed game and the loaded user.
struct AggStatsChooserServices {
  GameTypes::TupleOf<AggStatsChooserControllers> games;
  UserController* user = nullptr;
};

// The aggregated-statistics chooser for QML: two tables per listed game (its players and teams: X01,
// Cricket and Around the clock), each over its own controller, all loading their first page sorted
// by name at once. The X01 tables list participants of every start score, so the page can show any
// of them. A table keeps its own selection and search. A game that stores no statistics rows (Around the
// clock) offers no delete. UI thread only; owns its controllers and closes them when it goes.
class ParticipantsAggStatsFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the aggregated-statistics route")
  // 0 players, 1 teams.
  Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY currentChanged)
  // The game's place in GameTypes (its GameType): 0 X01, 1 Cricket, 2 Around the clock.
  Q_PROPERTY(int gameIndex READ gameIndex WRITE setGameIndex NOTIFY currentChanged)
  // The game tabs, one per listed game in its place's order: {iconName, labelKey}.
  Q_PROPERTY(QVariantList gameTabs READ gameTabs CONSTANT)
  // Every table has a place, players before teams within a game, games in their list's order; the
  // current one's place follows the two choices.
  Q_PROPERTY(int tableCount READ tableCount CONSTANT)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
  Q_PROPERTY(PagedTableModel* currentTable READ currentTable NOTIFY currentChanged)
  Q_PROPERTY(bool canDelete READ canDelete NOTIFY currentChanged)

 public:
  static constexpr int kMaxCompared = 8;

  explicit ParticipantsAggStatsFace(AggStatsChooserServices services, QObject* parent = nullptr);
  ~ParticipantsAggStatsFace() override;

  int kindIndex() const { return kind_; }
  void setKindIndex(int kind);
  int gameIndex() const { return game_; }
  void setGameIndex(int game);
  bool canDelete() const;
  QVariantList gameTabs() const;
  PagedTableModel* currentTable() { return table(kind_, game_); }
  // The table of `kind` (0 players, else teams) of the game at `game`; null for no listed game.
  Q_INVOKABLE PagedTableModel* table(int kind, int game);
  static constexpr int tableCount() { return 2 * int(GameTypes::kSize); }
  int currentIndex() const { return indexOf(kind_, game_); }
  // The table at a place, and whether it lists teams; null and false outside.
  Q_INVOKABLE PagedTableModel* tableAt(int index);
  Q_INVOKABLE bool teamsAt(int index) const;

  // Deletes every stored record of the current table's selected participants; a failure shows on
  // the table (error 2) and keeps the rows.
  Q_INVOKABLE void deleteSelected();
  // Opens the statistics page of the current table's selection and answers {extra} (what that page
  // takes); opens nothing and answers {tooMany: 8} above eight, and an empty map with none selected.
  Q_INVOKABLE QVariantMap compare() const;
  AggStatsRouteArgs routeArgs() const;

 Q_SIGNALS:
  void currentChanged();

 private:
  struct Tables;
  static constexpr int indexOf(int kind, int game) { return game * 2 + kind; }
  AggStatsChooserServices services_;
  std::unique_ptr<Tables> tables_;
  int kind_ = 0;
  int game_ = 0;
};

}  // namespace qv
