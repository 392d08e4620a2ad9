#include "games_list/games_list_face.h"

#include <QColor>
#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QVariantList>
#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "session/navigator.h"

namespace qv {
namespace {

// The games whose rows offer their teams' statistics.
constexpr bool kTeamStatsOffered[] = {true, true, false};
const QStringList kSearchColumns = {"status", "participants", "winner"};

// What a match statistics route takes: the game's participants in play order, or with a team's uid
// that team's players; none when the game holds no such team.
template <class Game>
QVariant statisticsExtra(const Game& game, const std::string& teamUid) {
  using Participant = typename std::remove_cvref_t<decltype(game->participants)>::value_type::second_type;
  std::vector<Participant> participants;
  for (const auto& [uid, participant] : game->participants) {
    if (teamUid.empty()) {
      participants.push_back(participant);
    } else if (const auto* team = participant.team(); team && uid == teamUid) {
      return QVariant::fromValue(std::vector<Participant>((*team)->players.begin(), (*team)->players.end()));
    }
  }
  return teamUid.empty() ? QVariant::fromValue(participants) : QVariant();
}

// Only the date is offered for sorting: the store orders games by nothing else.
std::vector<TableColumn> gameColumns(bool withPoints) {
  std::vector<TableColumn> columns = {{"id", "id", true, false},
                                      {"date", "date", false, true},
                                      {"status", "status", false, false}};
  if (withPoints) columns.push_back({"points", "points", false, false});
  columns.insert(columns.end(), {{"participants", "participantsLabel", false, false},
                                 {"winner", "winner", false, false},
                                 {"statsButton", "statisticsLabel", false, false},
                                 {"actionButton", "actions", false, false}});
  return columns;
}

QVariantMap participantCell(const GameSummaryParticipant& p) {
  return {{"uid", QString::fromStdString(p.uid)},
          {"name", QString::fromStdString(p.name)},
          {"color", QColor::fromRgba(p.color.argb).name(QColor::HexArgb)},
          {"isTeam", p.kind == SummaryParticipantKind::team}};
}

TableRow rowOf(const GameSummary& game) {
  QVariantList participants;
  for (const auto& p : game.participants) participants.append(participantCell(p));
  QVariantMap cells{{"id", qint64(game.id)},
                    {"date", QDateTime::fromMSecsSinceEpoch(game.date.millisecondsSinceEpoch())},
                    {"status", int(game.status)},
                    {"participants", participants},
                    {"winner", game.winner ? QVariant(participantCell(*game.winner)) : QVariant()},
                    {"statsButton", participants},
                    {"actionButton", game.status == GameStatus::finished}};
  if (game.points) cells.insert("points", qint64(*game.points));
  return {QString::fromStdString(game.uid), std::move(cells)};
}

template <class Controller>
std::shared_ptr<Controller> made(const std::function<std::shared_ptr<Controller>()>& make) {
  return make ? make() : nullptr;
}

template <class Source, class Controller>
std::unique_ptr<Source> sourceOver(PagedTableModel& table, const std::shared_ptr<Controller>& controller,
                                   UserController* user) {
  if (!controller) return nullptr;
  return std::make_unique<Source>(table, controller, user, &rowOf);
}

}  // namespace

GamesListFace::GamesListFace(GamesListServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      x01Controller_(made(services_.x01List)),
      cricketController_(made(services_.cricketList)),
      atcController_(made(services_.atcList)),
      x01Table_(gameColumns(true), "date", false),
      cricketTable_(gameColumns(false), "date", false),
      atcTable_(gameColumns(false), "date", false) {
  using X01Source = ControllerTableSource<X01GamesListController, X01GamesListPageRequested, UserController>;
  using CricketSource =
      ControllerTableSource<CricketGamesListController, CricketGamesListPageRequested, UserController>;
  using AtcSource = ControllerTableSource<AtcGamesListController, AtcGamesListPageRequested, UserController>;
  x01Source_ = sourceOver<X01Source>(x01Table_, x01Controller_, services_.user);
  cricketSource_ = sourceOver<CricketSource>(cricketTable_, cricketController_, services_.user);
  atcSource_ = sourceOver<AtcSource>(atcTable_, atcController_, services_.user);
  // All three tables load at once, not only the one shown first.
  for (PagedTableModel* table : {&x01Table_, &cricketTable_, &atcTable_}) table->loadPage(true);
}

GamesListFace::~GamesListFace() {
  x01Source_.reset();
  cricketSource_.reset();
  atcSource_.reset();
  if (x01Controller_) x01Controller_->close();
  if (cricketController_) cricketController_->close();
  if (atcController_) atcController_->close();
}

PagedTableModel& GamesListFace::table(int tab) {
  return tab == 1 ? cricketTable_ : (tab == 2 ? atcTable_ : x01Table_);
}

void GamesListFace::search(int tab, const QString& text, bool caseSensitive) {
  table(tab).searchColumns(kSearchColumns, text, caseSensitive);
}

template <class Controller>
void GamesListFace::removeSelected(PagedTableModel& table, const std::shared_ptr<Controller>& controller) {
  const QStringList selected = table.selectedShownIdentities();
  table.clearSelection();
  if (!controller || selected.isEmpty()) return;
  typename Controller::DeleteRequested request;
  for (const GameSummary& game : controller->state().items) {
    if (selected.contains(QString::fromStdString(game.uid))) request.games.emplace_back(game);
  }
  controller->add(std::move(request));
}

void GamesListFace::deleteSelected(int tab) {
  if (tab == 1) return removeSelected(cricketTable_, cricketController_);
  if (tab == 2) return removeSelected(atcTable_, atcController_);
  removeSelected(x01Table_, x01Controller_);
}

void GamesListFace::open(int tab, int row) {
  const PagedTableModel& shown = table(tab);
  if (row < 0 || row >= int(shown.rows().size()) || !services_.launcher) return;
  const std::int64_t id = shown.rows()[std::size_t(row)].cells.value("id").toLongLong();
  const auto type = static_cast<GameType>(std::clamp(tab, 0, 2));
  QPointer<GamesListFace> self(this);
  try {
    services_.launcher()->openStored(
        id, type,
        [self, type](const QString&, const QVariant& extra) {
          Navigator* navigator = Navigator::current();
          if (self && navigator) navigator->push(Place::match, type, extra);
        },
        [self](bool opened) {
          if (self && !opened) Q_EMIT self->openFailed();
        });
  } catch (const std::exception&) {
    Q_EMIT openFailed();
  }
}

void GamesListFace::openStatistics(int tab, int row) { pushStatistics(tab, row, {}); }

void GamesListFace::openTeamStatistics(int tab, int row, const QString& teamUid) {
  if (!teamUid.isEmpty() && kTeamStatsOffered[std::clamp(tab, 0, 2)]) pushStatistics(tab, row, teamUid);
}

// The list holds summaries only: the page needs the whole game, read by its id.
void GamesListFace::pushStatistics(int tab, int row, const QString& teamUid) {
  const PagedTableModel& shown = table(tab);
  if (row < 0 || row >= int(shown.rows().size()) || !services_.launcher) return;
  const std::int64_t id = shown.rows()[std::size_t(row)].cells.value("id").toLongLong();
  const int type = std::clamp(tab, 0, 2);
  const Place place = teamUid.isEmpty() ? Place::matchStats : Place::teamStats;
  QFuture<std::optional<AnyStoredGame>> loading;
  try {
    loading = services_.launcher()->loadStored(id, static_cast<GameType>(type));
  } catch (const std::exception&) {
    Q_EMIT openFailed();
    return;
  }
  loading
      .then(this,
            [this, place, type, team = teamUid.toStdString()](const std::optional<AnyStoredGame>& game) {
              const QVariant extra =
                  game ? std::visit([&](const auto& g) { return statisticsExtra(g, team); }, *game) : QVariant();
              if (!extra.isValid()) {
                Q_EMIT openFailed();
              } else if (Navigator* navigator = Navigator::current()) {
                navigator->push(place, static_cast<GameType>(type), extra);
              }
            })
      .onFailed(this, [this](const std::exception&) { Q_EMIT openFailed(); });
}

}  // namespace qv
