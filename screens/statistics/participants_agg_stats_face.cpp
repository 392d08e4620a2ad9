/*
 * Gives QML a players' and a teams' table for each listed game, with deletion and comparison of
 * what is selected in the current one. GameTypes::with turns a run-time game index into a
 * compile-time Game, so each table keeps its own controller and row type behind a common
 * PagedTableModel. The tables start loading when the face is built; from then on kind_ and game_
 * decide which one deleteSelected, routeArgs and compare act on. The setters keep both numbers in
 * range, and the casts of game_ to GameType rely on that.
 */
#include "screens/statistics/participants_agg_stats_face.h"

#include <QColor>
#include <QQmlEngine>

#include "session/navigator.h"

namespace qv {

// An empty cell (std::monostate) becomes an invalid QVariant, not an empty string, so the two can
// still be told apart.
QVariant aggStatsCellVariant(const AggStatsCellValue& value) {
  return std::visit(
      [](const auto& v) -> QVariant {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, std::string>) {
          return QString::fromStdString(v);
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          // std::int64_t is `long` on some platforms, for which QVariant has no exact constructor
          // and the conversion would be ambiguous; qint64 is `long long`.
          return qint64(v);
        } else {
          return v;
        }
      },
      value);
}

// HexArgb keeps the alpha that name() drops by default: 0x80FF0000 gives "#80ff0000".
QString aggStatsColorText(Color color) { return QColor::fromRgba(color.argb).name(QColor::HexArgb); }

TableRow aggStatsTableRow(const AggStatsRow& row) {
  TableRow out;
  for (const AggStatsCell& cell : row.cells) {
    out.cells.insert(QString::fromStdString(cell.column), aggStatsCellVariant(cell.value));
  }
  // The identity is the text of the "id" cell; a row without that cell gets an empty one.
  out.identity = out.cells.value(QStringLiteral("id")).toString();
  return out;
}

namespace {

// The chooser's tables show the names only; the figures stay in hidden cells.
std::vector<TableColumn> columnsOf(bool x01) {
  std::vector<TableColumn> columns = {{"id", "id", true, false},
                                      {"color", "", true, false},
                                      {"name", "name", false, true},
                                      {"gamesPlayed", "gamesPlayed", true, false}};
  if (x01) {
    columns.insert(columns.end(), {{"average", "average", true, false},
                                   {"first9dartsAvg", "first9DartsAverageLabel", true, false},
                                   {"checkoutPercentage", "checkoutPercent", true, false},
                                   {"bestLeg", "bestLeg", true, false},
                                   {"worstLeg", "worstLeg", true, false}});
  }
  columns.insert(columns.end(), {{"wins", "wins", true, false}, {"losses", "losses", true, false}});
  return columns;
}

// The start score the chooser's hidden X01 figures are computed for.
constexpr std::int64_t kChooserStartScore = 501;

// The rows the chooser keeps of a table's values; X01's hidden figures are those of one start score.
template <class Row>
AggStatsRow chooserRow(const Row& row) {
  // The row type picks the builder: a row that an X01 value can be made from is an X01 row,
  // whether a player's or a team's. What fits neither test falls to the last branch, so a further
  // game needs its own test before it.
  if constexpr (std::is_constructible_v<X01AggStatsValue, Row>) {
    return buildX01StatsRow(row, kChooserStartScore);
  } else if constexpr (std::is_constructible_v<CricketAggStatsValue, Row>) {
    return buildCricketStatsRow(row);
  } else {
    return buildAtcStatsRow(row);
  }
}

// The source is built from the model and the controller, so it is declared after them. The model
// is a member whose address goes to QML, so a Table must stay where it was built.
template <class Controller>
struct Table {
  std::shared_ptr<Controller> controller;
  PagedTableModel model;
  std::unique_ptr<AggStatsTableSource<Controller>> source;

  Table(std::shared_ptr<Controller> c, bool x01, UserController* user)
      : controller(std::move(c)), model(columnsOf(x01), QStringLiteral("name")) {
    // Handed to QML by table(): the face owns it, not the JavaScript engine.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    source = std::make_unique<AggStatsTableSource<Controller>>(
        model, controller, user, [](const typename Controller::Row& row) { return chooserRow(row); });
    model.loadPage(true, true);
  }
  ~Table() {
    // Members are destroyed after this body, so without the reset the source would still exist
    // while its controller closes.
    source.reset();
    controller->close();
  }
  void deleteSelected() {
    // The rows are looked up by the selected identities, so this must come before clearSelection.
    // When no row is found, the selection stays and nothing is sent.
    auto rows = source->rowsOf(model.selectedShownIdentities());
    if (rows.empty()) return;
    model.clearSelection();
    controller->add(typename Controller::DeleteRequested{std::move(rows)});
  }
};

// One game's two tables, players' and teams'.
template <class Game>
struct GameTables {
  using Controllers = AggStatsControllersOf<Game>;
  static constexpr bool kX01Figures = std::is_same_v<Game, X01Game>;

  Table<typename Controllers::Players> players;
  Table<typename Controllers::Teams> teams;

  GameTables(const AggStatsChooserControllers<Game>& make, UserController* user)
      : players(make.players(), kX01Figures, user), teams(make.teams(), kX01Figures, user) {}
};

// Held by pointer because the models inside are QObjects, which can be neither copied nor moved
// into the tuple.
template <class Game>
using GameTablesOf = std::unique_ptr<GameTables<Game>>;

}  // namespace

struct ParticipantsAggStatsFace::Tables {
  GameTypes::TupleOf<GameTablesOf> games;

  explicit Tables(const AggStatsChooserServices& s) {
    GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
      std::get<GameTablesOf<Game>>(games) =
          std::make_unique<GameTables<Game>>(std::get<AggStatsChooserControllers<Game>>(s.games), s.user);
    });
  }

  // Calls f with the table of `kind` (0 players, 1 teams) of the game at `game`'s place.
  template <class F>
  auto with(int kind, int game, F&& f) {
    // `game` is cast unchecked, so callers pass a listed game. f must return the same type for
    // each table, as the game and kind are known only at run time.
    return GameTypes::with(static_cast<GameType>(game), [&]<class Game>(std::type_identity<Game>) {
      GameTables<Game>& tables = *std::get<GameTablesOf<Game>>(games);
      return kind == 0 ? f(tables.players) : f(tables.teams);
    });
  }
};

// services_ is declared before tables_, so the tables are built from the member that already holds
// the services, not from the moved-from parameter.
ParticipantsAggStatsFace::ParticipantsAggStatsFace(AggStatsChooserServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), tables_(std::make_unique<Tables>(services_)) {}

// Defined here, where Tables is a complete type, as the unique_ptr needs for deleting it.
ParticipantsAggStatsFace::~ParticipantsAggStatsFace() = default;

// A value out of range is ignored, and an unchanged one emits nothing, so a QML binding that
// writes the value back causes no further round.
void ParticipantsAggStatsFace::setKindIndex(int kind) {
  if (kind == kind_ || kind < 0 || kind > 1) return;
  kind_ = kind;
  Q_EMIT currentChanged();
}

void ParticipantsAggStatsFace::setGameIndex(int game) {
  if (game == game_ || game < 0 || game >= static_cast<int>(GameTypes::kSize)) return;
  game_ = game;
  Q_EMIT currentChanged();
}

// Read from a compile-time constant of the current game's controllers, so it depends on the game
// but not on the kind or the selection.
bool ParticipantsAggStatsFace::canDelete() const {
  return GameTypes::with(static_cast<GameType>(game_), []<class Game>(std::type_identity<Game>) {
    return AggStatsControllersOf<Game>::kStoresRows;
  });
}

QVariantList ParticipantsAggStatsFace::gameTabs() const {
  QVariantList tabs;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    const AggStatsChooserControllers<Game>& game =
        std::get<AggStatsChooserControllers<Game>>(services_.games);
    tabs.push_back(QVariantMap{{QStringLiteral("iconName"), game.iconName},
                               {QStringLiteral("labelKey"), game.labelKey}});
  });
  return tabs;
}

PagedTableModel* ParticipantsAggStatsFace::table(int kind, int game) {
  if (game < 0 || game >= static_cast<int>(GameTypes::kSize)) return nullptr;
  return tables_->with(kind, game, [](auto& t) { return &t.model; });
}

PagedTableModel* ParticipantsAggStatsFace::tableAt(int index) {
  if (index < 0 || index >= tableCount()) return nullptr;
  // The inverse of indexOf: place 3 gives kind 3 % 2 = 1 and game 3 / 2 = 1, the second game's
  // teams, and indexOf(1, 1) is 3 again.
  return table(index % 2, index / 2);
}

bool ParticipantsAggStatsFace::teamsAt(int index) const {
  return index >= 0 && index < tableCount() && index % 2 == 1;
}

void ParticipantsAggStatsFace::deleteSelected() {
  if (!canDelete()) return;
  // The lambda is compiled for every listed game, so even the controllers of a game without stored
  // rows need a DeleteRequested; the check above stops such a game at run time.
  tables_->with(kind_, game_, [](auto& t) { t.deleteSelected(); });
}

AggStatsRouteArgs ParticipantsAggStatsFace::routeArgs() const {
  return GameTypes::with(static_cast<GameType>(game_), [&]<class Game>(std::type_identity<Game>) {
    AggStatsValuesOf<Game> chosen;
    const auto add = [&](auto& t) {
      // Each selected row is wrapped in the current game's value type, so one result never mixes
      // games, nor players with teams.
      for (const auto& row : t.source->rowsOf(t.model.selectedIdentities())) chosen.emplace_back(row);
    };
    GameTables<Game>& tables = *std::get<GameTablesOf<Game>>(tables_->games);
    kind_ == 0 ? add(tables.players) : add(tables.teams);
    return AggStatsRouteArgs{.participants = std::move(chosen)};
  });
}

QVariantMap ParticipantsAggStatsFace::compare() const {
  // currentTable() is not const, though it only looks the table up; the cast lets this const
  // method read the count.
  const int selected = const_cast<ParticipantsAggStatsFace*>(this)->currentTable()->selectedCount();
  // Eight selected still pass; nine answer tooMany before any route arguments are built.
  if (selected > kMaxCompared) return {{QStringLiteral("tooMany"), kMaxCompared}};
  if (selected == 0) return {};
  const QVariant extra = QVariant::fromValue(routeArgs());
  // Without a current navigator no page opens, but the caller still gets `extra`.
  if (Navigator* navigator = Navigator::current()) navigator->push(Place::aggStats, {}, extra);
  return {{QStringLiteral("extra"), extra}};
}

}  // namespace qv
