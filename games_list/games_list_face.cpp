/*
 * Backs the games screen with one tab per game type and turns its presses into deletes and page
 * changes. Each tab pairs a table model with a list controller: the source between them feeds the
 * controller's summaries through rowOf into the table, and deletes travel back as controller
 * events. Opening a match or its statistics takes the row's id, has the launcher read the whole
 * game and pushes a page on the navigator. A tab's number doubles as its GameType, so tab order
 * and enum order must agree.
 */
#include "games_list/games_list_face.h"

#include <QColor>
#include <QDateTime>
#include <QFuture>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "repositories/frame/stored_damage.h"
#include "session/navigator.h"
#include "tables/controller_table_source.h"

namespace qv {
namespace {

const QStringList kSearchColumns = {"status", "participants", "winner"};

// What a match statistics route takes: the game's participants in play order, or with a team's uid
// that team's players; none when the game holds no such team.
template <class Game>
QVariant statisticsExtra(const Game& game, const std::string& teamUid) {
  using Participant = typename std::remove_cvref_t<decltype(game->participants)>::value_type::second_type;
  // Both branches return a vector of the same Participant type, so the statistics page reads a
  // team's players just as it reads a match's participants.
  std::vector<Participant> participants;
  for (const auto& [uid, participant] : game->participants) {
    if (teamUid.empty()) {
      participants.push_back(participant);
    } else if (const auto* team = participant.team(); team && uid == teamUid) {
      return QVariant::fromValue(std::vector<Participant>((*team)->players.begin(), (*team)->players.end()));
    }
  }
  // An unknown team gives an invalid QVariant, which pushStatistics reports as a failure; a whole
  // match gives a valid one even when its participant list is empty.
  return teamUid.empty() ? QVariant::fromValue(participants) : QVariant();
}

// Only the date is offered for sorting: the store orders games by nothing else.
std::vector<TableColumn> gameColumns(bool withPoints) {
  // The first entry of each column is the key under which rowOf stores the cell, so a renamed
  // column must be renamed there too.
  std::vector<TableColumn> columns = {
      {"id", "id", true, false}, {"date", "date", false, true}, {"status", "status", false, false}};
  if (withPoints) columns.push_back({"points", "points", false, false});
  columns.insert(columns.end(), {{"participants", "participantsLabel", false, false},
                                 {"winner", "winner", false, false},
                                 {"statsButton", "statisticsLabel", false, false},
                                 {"actionButton", "actions", false, false},
                                 {"damaged", "damaged", true, false}});
  return columns;
}

// The colour becomes text with its alpha first: 0x80FF0000 gives "#80ff0000".
QVariantMap participantCell(const GameSummaryParticipant& p) {
  return {{"uid", QString::fromStdString(p.uid)},
          {"name", QString::fromStdString(p.name)},
          {"color", QColor::fromRgba(p.color.argb).name(QColor::HexArgb)},
          {"isTeam", p.kind == SummaryParticipantKind::team}};
}

// The row is identified by the game's uid, while its numeric id travels as a cell: selection and
// deletes go by the uid, opening by the id.
TableRow rowOf(const GameSummary& game) {
  QVariantList participants;
  for (const auto& p : game.participants) participants.append(participantCell(p));
  QVariantMap cells{{"id", qint64(game.id)},
                    {"date", QDateTime::fromMSecsSinceEpoch(game.date.millisecondsSinceEpoch())},
                    {"status", int(game.status)},
                    {"participants", participants},
                    {"winner", game.winner ? QVariant(participantCell(*game.winner)) : QVariant()},
                    {"statsButton", participants},
                    {"actionButton", game.status == GameStatus::finished},
                    {"damaged", game.damaged}};
  // Without points the cell is left out altogether, not set to 0.
  if (game.points) cells.insert("points", qint64(*game.points));
  return {QString::fromStdString(game.uid), std::move(cells)};
}

// One game's tab over the controller its services make (none: the tab stays empty).
template <class Game>
GamesListTabs::Tab tabOf(const GamesListTabServices<Game>& services, UserController* user) {
  using Controller = GamesListControllerFor<Game>;
  using Source = ControllerTableSource<Controller, typename Controller::PageRequested, UserController>;
  using Description = GamesListOf<Game>;
  // The empty remove and close let a tab without a controller be used like the others;
  // deleteSelected and the destructor call them unchecked.
  GamesListTabs::Tab tab{
      .table = std::make_unique<PagedTableModel>(gameColumns(Description::kPoints), "date", false),
      .source = nullptr,
      .remove = [](const QStringList&) {},
      .close = [] {},
      .name = QString::fromLatin1(Description::kName),
      .iconName = services.iconName,
      .labelKey = services.labelKey,
      .teamStatistics = Description::kTeamStatistics};
  // Handed to QML by table() and by the tabs' role: the tab owns it, not the JavaScript engine.
  QQmlEngine::setObjectOwnership(tab.table.get(), QQmlEngine::CppOwnership);
  const std::shared_ptr<Controller> controller = services.list ? services.list() : nullptr;
  if (!controller) return tab;
  // The table sits behind a unique_ptr, so its address stays the same when the tab is moved into
  // the list of tabs.
  tab.source = std::make_unique<Source>(*tab.table, controller, user, &rowOf);
  // The uids are looked up in the controller's state at the time of the call, so a game that has
  // left the list since is skipped. The captured shared pointer keeps the controller alive as long
  // as the tab.
  tab.remove = [controller](const QStringList& uids) {
    typename Controller::DeleteRequested request;
    for (const GameSummary& game : controller->state().items) {
      if (uids.contains(QString::fromStdString(game.uid))) request.games.emplace_back(game);
    }
    if (!request.games.empty()) controller->add(std::move(request));
  };
  tab.close = [controller] { controller->close(); };
  return tab;
}

}  // namespace

// Gives one tab as a map keyed by role name, so it can be read without a delegate. A row out of
// range gives an empty map.
QVariantMap GamesListTabs::get(int row) const {
  QVariantMap map;
  if (row < 0 || row >= count()) return map;
  const QModelIndex at = index(row);
  const auto names = roleNames();
  for (auto it = names.begin(); it != names.end(); ++it)
    map.insert(QString::fromLatin1(it.value()), data(at, it.key()));
  return map;
}

// The model is a flat list, so a valid parent has no rows below it.
int GamesListTabs::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GamesListTabs::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Tab& tab = tabs_[std::size_t(index.row())];
  switch (role) {
    case TableRole:
      return QVariant::fromValue(tab.table.get());
    case NameRole:
      return tab.name;
    case IconRole:
      return tab.iconName;
    case LabelKeyRole:
      return tab.labelKey;
    case TeamStatisticsRole:
      return tab.teamStatistics;
    default:
      return {};
  }
}

QHash<int, QByteArray> GamesListTabs::roleNames() const {
  return {{TableRole, "table"},
          {NameRole, "name"},
          {IconRole, "iconName"},
          {LabelKeyRole, "labelKey"},
          {TeamStatisticsRole, "teamStatistics"}};
}

// Null for a number outside the tabs, which callers must check. The pointer leads into the tabs'
// own storage and is not to be kept across changes to it.
GamesListTabs::Tab* GamesListTabs::at(int tab) {
  return tab >= 0 && tab < count() ? &tabs_[std::size_t(tab)] : nullptr;
}

// Tabs are appended in the order of GameTypes, which makes the tab number usable as a GameType
// later. The rows go in without model signals, which works only while no view is attached.
GamesListFace::GamesListFace(GamesListServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), tabs_(this) {
  GameTypes::forEach([this]<class Game>(std::type_identity<Game>) {
    tabs_.all().push_back(tabOf(std::get<GamesListTabServices<Game>>(services_.tabs), services_.user));
  });
  // Every table loads at once, not only the one shown first.
  for (GamesListTabs::Tab& tab : tabs_.all()) tab.table->loadPage(true);
}

// The source was built over both the table and the controller, so it goes first; then close() ends
// the controller's bus subscription. The tables themselves go last, with tabs_.
GamesListFace::~GamesListFace() {
  for (GamesListTabs::Tab& tab : tabs_.all()) {
    tab.source.reset();
    tab.close();
  }
}

PagedTableModel* GamesListFace::table(int tab) {
  GamesListTabs::Tab* shown = tabs_.at(tab);
  return shown ? shown->table.get() : nullptr;
}

void GamesListFace::search(int tab, const QString& text, bool caseSensitive) {
  if (PagedTableModel* shown = table(tab)) shown->searchColumns(kSearchColumns, text, caseSensitive);
}

void GamesListFace::deleteSelected(int tab) {
  GamesListTabs::Tab* shown = tabs_.at(tab);
  if (!shown) return;
  // Read before the selection is cleared, or there would be nothing left to delete. The selection
  // stays cleared even if the delete fails afterwards.
  const QStringList selected = shown->table->selectedShownIdentities();
  shown->table->clearSelection();
  if (!selected.isEmpty()) shown->remove(selected);
}

// None when the tab or the row is out of range, for instance when the table has shrunk since the
// press.
std::optional<std::int64_t> GamesListFace::rowId(int tab, int row) {
  const PagedTableModel* shown = table(tab);
  if (!shown || row < 0 || row >= int(shown->rows().size())) return std::nullopt;
  return shown->rows()[std::size_t(row)].cells.value("id").toLongLong();
}

void GamesListFace::open(int tab, int row) {
  const std::optional<std::int64_t> id = rowId(tab, row);
  if (!id || !services_.launcher) return;
  const auto type = static_cast<GameType>(tab);
  // The launcher outlives this screen and may call back after it is gone; the guarded pointer is
  // then null, and neither a page nor a signal follows.
  QPointer<GamesListFace> self(this);
  try {
    // The result is ignored on purpose of the guard: a press while another game is opening gets
    // false and stays without effect or message.
    services_.launcher()->openStored(
        *id, type,
        [self, type](const QString&, const QVariant& extra) {
          Navigator* navigator = Navigator::current();
          if (self && navigator) navigator->push(Place::match, type, extra);
        },
        [self](StoredGameOpening outcome) {
          // Only damaged data gives true; a game that is gone and a read that failed otherwise
          // both give false.
          if (self && outcome != StoredGameOpening::opened)
            Q_EMIT self->openFailed(outcome == StoredGameOpening::damaged);
        });
  } catch (const std::exception&) {
    // Reached when the launcher throws at once, as it does for a game type without a loader; no
    // callback runs in that case.
    Q_EMIT openFailed(false);
  }
}

void GamesListFace::openStatistics(int tab, int row) { pushStatistics(tab, row, {}); }

void GamesListFace::openTeamStatistics(int tab, int row, const QString& teamUid) {
  const GamesListTabs::Tab* shown = tabs_.at(tab);
  // An empty uid has to stop here, since pushStatistics takes it as a request for the whole
  // match's statistics.
  if (!teamUid.isEmpty() && shown && shown->teamStatistics) pushStatistics(tab, row, teamUid);
}

// The list holds summaries only: the page needs the whole game, read by its id.
void GamesListFace::pushStatistics(int tab, int row, const QString& teamUid) {
  const std::optional<std::int64_t> id = rowId(tab, row);
  if (!id || !services_.launcher) return;
  const auto type = static_cast<GameType>(tab);
  const Place place = teamUid.isEmpty() ? Place::matchStats : Place::teamStats;
  QFuture<std::optional<AnyStoredGame>> loading;
  try {
    // May throw before there is a future, so onFailed below would not see it and the error is
    // reported here.
    loading = services_.launcher()->loadStored(*id, type);
  } catch (const std::exception&) {
    Q_EMIT openFailed(false);
    return;
  }
  // With this object as context the continuations are dropped once it is destroyed, so they can
  // use the plain this where open needs a guarded pointer.
  loading
      .then(this,
            [this, place, type, team = teamUid.toStdString()](const std::optional<AnyStoredGame>& game) {
              const QVariant extra =
                  game ? std::visit([&](const auto& g) { return statisticsExtra(g, team); }, *game)
                       : QVariant();
              // Covers both a game that is gone and a team the game does not hold; neither counts
              // as damage.
              if (!extra.isValid()) {
                Q_EMIT openFailed(false);
              } else if (Navigator* navigator = Navigator::current()) {
                navigator->push(place, type, extra);
              }
            })
      .onFailed(this, [this](const std::exception& e) { Q_EMIT openFailed(isStoredDataDamage(e)); });
}

}  // namespace qv
