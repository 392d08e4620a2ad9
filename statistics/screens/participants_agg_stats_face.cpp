/*
 * Keeps six participant tables, one for each pairing of game type with players or teams, and acts
 * on the one the two indices select. Each Table ties a controller, a paged model and a source
 * between them, and every access goes through Tables::with, which maps the index pair to a member.
 * The model knows its rows by identity only, so deleting and comparing both ask the source to turn
 * selected identities back into statistics rows. Tables live as long as the face, which closes
 * their controllers when it goes.
 */
#include "statistics/screens/participants_agg_stats_face.h"

#include <QColor>
#include <QQmlEngine>

#include "session/navigator.h"

namespace qv {

QVariant aggStatsCellVariant(const AggStatsCellValue& value) {
  return std::visit(
      [](const auto& v) -> QVariant {
        using V = std::decay_t<decltype(v)>;
        // A cell without a value becomes an invalid QVariant, which stays distinct from 0 and from
        // an empty text.
        if constexpr (std::is_same_v<V, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<V, std::string>) {
          return QString::fromStdString(v);
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          // std::int64_t is plain long on some platforms, which QVariant's constructors do not
          // take unambiguously; qint64 is long long everywhere.
          return qint64(v);
        } else {
          // The remaining alternatives have to convert to QVariant by themselves; a new one that
          // cannot fails to compile here.
          return v;
        }
      },
      value);
}

// fromRgba keeps the alpha byte, and HexArgb writes it first: 0xFF112233 gives "#ff112233".
QString aggStatsColorText(Color color) { return QColor::fromRgba(color.argb).name(QColor::HexArgb); }

TableRow aggStatsTableRow(const AggStatsRow& row) {
  TableRow out;
  for (const AggStatsCell& cell : row.cells) {
    out.cells.insert(QString::fromStdString(cell.column), aggStatsCellVariant(cell.value));
  }
  // Selection and rowsOf work by this identity, so a row needs an "id" cell; without one the
  // identity is an empty string.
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
  // X01 tables get 4 + 5 + 2 = 11 columns, the others 4 + 2 = 6.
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

template <class Controller>
struct Table {
  std::shared_ptr<Controller> controller;
  PagedTableModel model;
  std::unique_ptr<AggStatsTableSource<Controller>> source;

  Table(std::shared_ptr<Controller> c, bool x01, UserController* user,
        typename AggStatsTableSource<Controller>::BuildRow build)
      : controller(std::move(c)), model(columnsOf(x01), QStringLiteral("name")) {
    // Handed to QML by table(): the face owns it, not the JavaScript engine.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    source = std::make_unique<AggStatsTableSource<Controller>>(model, controller, user, std::move(build));
    // Comes last, so that the source already exists when the first page is asked for.
    model.loadPage(true, true);
  }
  ~Table() {
    // The body of a destructor runs before the members go, so without this reset the controller
    // would close while the source still stands on it.
    source.reset();
    controller->close();
  }
  void deleteSelected() {
    // The rows are fetched before clearSelection, which would leave nothing to look them up by.
    // With no rows found, the selection stays and no request goes out.
    auto rows = source->rowsOf(model.selectedShownIdentities());
    if (rows.empty()) return;
    model.clearSelection();
    controller->add(typename Controller::DeleteRequested{std::move(rows)});
  }
};

// The chosen rows into the list of their game type.
template <class Row>
void addTo(AggStatsRouteArgs& args, const std::vector<Row>& rows) {
  // Decided at compile time, because each insert compiles only for its own row type. Player and
  // team rows of one game share a list; whatever builds neither an X01 nor a Cricket value goes to
  // Around the clock.
  if constexpr (std::is_constructible_v<X01AggStatsValue, Row>) {
    args.x01.insert(args.x01.end(), rows.begin(), rows.end());
  } else if constexpr (std::is_constructible_v<CricketAggStatsValue, Row>) {
    args.cricket.insert(args.cricket.end(), rows.begin(), rows.end());
  } else {
    args.atc.insert(args.atc.end(), rows.begin(), rows.end());
  }
}

}  // namespace

struct ParticipantsAggStatsFace::Tables {
  Table<X01PlayerAggStatsController> x01Players;
  Table<X01TeamAggStatsController> x01Teams;
  Table<CricketPlayerAggStatsController> cricketPlayers;
  Table<CricketTeamAggStatsController> cricketTeams;
  Table<AtcPlayerStatsController> atcPlayers;
  Table<AtcTeamStatsController> atcTeams;

  explicit Tables(const AggStatsChooserServices& s)
      : x01Players(s.x01Players(), true, s.user,
                   [](const auto& row) { return buildX01StatsRow(row, kChooserStartScore); }),
        x01Teams(s.x01Teams(), true, s.user,
                 [](const auto& row) { return buildX01StatsRow(row, kChooserStartScore); }),
        cricketPlayers(s.cricketPlayers(), false, s.user, [](const auto& row) { return buildCricketStatsRow(row); }),
        cricketTeams(s.cricketTeams(), false, s.user, [](const auto& row) { return buildCricketStatsRow(row); }),
        atcPlayers(s.atcPlayers(), false, s.user, [](const auto& row) { return buildAtcStatsRow(row); }),
        atcTeams(s.atcTeams(), false, s.user, [](const auto& row) { return buildAtcStatsRow(row); }) {}

  template <class F>
  auto with(int kind, int game, F&& f) {
    // Cricket teams are 1 * 2 + 1 = 3. Valid indices reach the default only as 2 * 2 + 1 = 5. f
    // must return the same type for all six tables, since the return type is deduced once.
    switch (game * 2 + kind) {
      case 0: return f(x01Players);
      case 1: return f(x01Teams);
      case 2: return f(cricketPlayers);
      case 3: return f(cricketTeams);
      case 4: return f(atcPlayers);
      default: return f(atcTeams);
    }
  }
};

// services_ is declared before tables_, so Tables is built from the stored services and not from
// the emptied argument.
ParticipantsAggStatsFace::ParticipantsAggStatsFace(AggStatsChooserServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), tables_(std::make_unique<Tables>(services_)) {}

// Defaulted here because Tables is incomplete in the header, and unique_ptr needs the whole type
// to delete it.
ParticipantsAggStatsFace::~ParticipantsAggStatsFace() = default;

void ParticipantsAggStatsFace::setKindIndex(int kind) {
  // Values out of range are ignored, which keeps with() on the intended table; an unchanged value
  // emits nothing, so a two-way QML binding settles.
  if (kind == kind_ || kind < 0 || kind > 1) return;
  kind_ = kind;
  Q_EMIT currentChanged();
}

void ParticipantsAggStatsFace::setGameIndex(int game) {
  if (game == game_ || game < 0 || game > 2) return;
  game_ = game;
  Q_EMIT currentChanged();
}

PagedTableModel* ParticipantsAggStatsFace::table(int kind, int game) {
  // The pointer leads into tables_ and is valid only as long as the face.
  return tables_->with(kind, game, [](auto& t) { return &t.model; });
}

void ParticipantsAggStatsFace::deleteSelected() {
  // with() compiles deleteSelected for the Around the clock tables too; this check is what keeps
  // them from being asked to delete.
  if (!canDelete()) return;
  tables_->with(kind_, game_, [](auto& t) { t.deleteSelected(); });
}

AggStatsRouteArgs ParticipantsAggStatsFace::routeArgs() const {
  AggStatsRouteArgs args;
  args.gameType = game_ == 0 ? GameType::x01 : game_ == 1 ? GameType::cricket : GameType::aroundTheClock;
  // Only the list of the current game is filled. with() can be called from a const method because
  // constness does not pass through the unique_ptr.
  tables_->with(kind_, game_, [&](auto& t) { addTo(args, t.source->rowsOf(t.model.selectedIdentities())); });
  return args;
}

QVariantMap ParticipantsAggStatsFace::compare() const {
  const int selected = const_cast<ParticipantsAggStatsFace*>(this)->currentTable()->selectedCount();
  // Eight selected rows pass, nine answer {tooMany: 8}.
  if (selected > kMaxCompared) return {{QStringLiteral("tooMany"), kMaxCompared}};
  if (selected == 0) return {};
  const QVariant extra = QVariant::fromValue(routeArgs());
  // Without a current navigator nothing is pushed, yet the caller still receives the extra.
  if (Navigator* navigator = Navigator::current()) navigator->push(Place::aggStats, {}, extra);
  return {{QStringLiteral("extra"), extra}};
}

}  // namespace qv
