#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "app/user/user_controller.h"
#include "statistics/controllers/agg_stats_controller.h"
#include "statistics/screens/agg_stats_route_args.h"
#include "statistics/screens/agg_stats_table_source.h"
#include "tables/paged_table_model.h"

namespace qv {

// Where the chooser gets its six controllers (a new one each) and the loaded user.
struct AggStatsChooserServices {
  std::function<std::shared_ptr<X01PlayerAggStatsController>()> x01Players;
  std::function<std::shared_ptr<X01TeamAggStatsController>()> x01Teams;
  std::function<std::shared_ptr<CricketPlayerAggStatsController>()> cricketPlayers;
  std::function<std::shared_ptr<CricketTeamAggStatsController>()> cricketTeams;
  std::function<std::shared_ptr<AtcPlayerStatsController>()> atcPlayers;
  std::function<std::shared_ptr<AtcTeamStatsController>()> atcTeams;
  UserController* user = nullptr;
};

// The aggregated-statistics chooser for QML: six tables (players and teams of X01, Cricket and Around
// the clock), each over its own controller, all loading their first page sorted by name at once. The
// X01 tables list participants of every start score, so the page can show any of them. A table keeps
// its own selection and search. Around the clock stores no statistics rows, so its tables offer no
// delete. UI thread only; owns its controllers and closes them when it goes.
class ParticipantsAggStatsFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the aggregated-statistics route")
  // 0 players, 1 teams.
  Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY currentChanged)
  // 0 X01, 1 Cricket, 2 Around the clock.
  Q_PROPERTY(int gameIndex READ gameIndex WRITE setGameIndex NOTIFY currentChanged)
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
  bool canDelete() const { return game_ != 2; }
  PagedTableModel* currentTable() { return table(kind_, game_); }
  Q_INVOKABLE PagedTableModel* table(int kind, int game);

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
  AggStatsChooserServices services_;
  std::unique_ptr<Tables> tables_;
  int kind_ = 0;
  int game_ = 0;
};

}  // namespace qv
