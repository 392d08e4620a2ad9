/*
 * Feeds the states of two list controllers into the players and teams tables and turns the user's
 * selections into deletions, dialogs or a game's line-up. Each state passes through remember(),
 * which files participants by uid, and then preselect(); later steps go from a selected uid or a
 * row back to the participant through those maps. trackDeselection() notes which of the game's own
 * participants were given up, and confirmSelection() uses that to decide whom to remove. A
 * deletion runs through requestDelete(), a signal carrying the question, confirmDelete() and, for
 * players, followPlayersDelete() once the list shows the outcome.
 */
#include "participants/participants_face.h"

#include <QColor>
#include <QFutureWatcher>
#include <QQmlEngine>
#include <algorithm>
#include <utility>

#include "participants/player_dialog_face.h"
#include "participants/team_dialog_face.h"
#include "platform/controller/task.h"

namespace qv {
namespace {

// A team takes one place whatever its size, and so does the bot: confirmSelection() counts uids,
// not people.
constexpr int kMaxParticipants = 4;

std::vector<TableColumn> participantColumns() {
  return {{"id", "id", true, false},
          {"uid", "uid", true, false},
          {"color", "", true, false},
          {"name", "name", false, true},
          {"editButton", "edit", false, false}};
}

// Serves players and teams alike, as both offer uid, id, color and name through ->. The uid is the
// row's identity, so it must stay the same string that keys the known maps.
template <class Participant>
TableRow rowOf(const Participant& p) {
  // The colour keeps its alpha: 0xFF9E9E9E becomes "#ff9e9e9e", the form colorOf() hands out.
  return {QString::fromStdString(p->uid),
          {{"id", qint64(p->id)},
           {"uid", QString::fromStdString(p->uid)},
           {"color", QColor::fromRgba(p->color.argb).name(QColor::HexArgb)},
           {"name", QString::fromStdString(p->name)}}};
}

QStringList toQt(const std::vector<std::string>& texts) {
  QStringList out;
  for (const auto& t : texts) out.append(QString::fromStdString(t));
  return out;
}

}  // namespace

ParticipantsFace::ParticipantsFace(ParticipantsServices services, std::shared_ptr<ParticipantChooser> chooser,
                                   QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      chooser_(std::move(chooser)),
      playersController_(services_.playersTable()),
      teamsController_(services_.teamsTable()),
      playersTable_(participantColumns(), "name", this),
      teamsTable_(participantColumns(), "name", this),
      botLevelInfoModel_(QString(),
                         {QStringLiteral("labelKey"), QStringLiteral("label"), QStringLiteral("value"),
                          QStringLiteral("icon")},
                         this) {
  // remember() has to come first, since preselect() only picks uids found in the known maps.
  playersStates_ = playersController_->subscribe([this](const PlayersTableState& s) {
    remember(s.items);
    preselect(playersTable_);
    followPlayersDelete(s);
  });
  teamsStates_ = teamsController_->subscribe([this](const TeamsTableState& s) {
    remember(s.items);
    preselect(teamsTable_);
  });
  playersSource_ = std::make_unique<
      ControllerTableSource<PlayersTableController, PlayersTablePageRequested, UserController>>(
      playersTable_, playersController_, services_.user, &rowOf<Player>);
  teamsSource_ =
      std::make_unique<ControllerTableSource<TeamsTableController, TeamsTablePageRequested, UserController>>(
          teamsTable_, teamsController_, services_.user, &rowOf<Team>);
  connect(&playersTable_, &PagedTableModel::selectionEdited, this, &ParticipantsFace::trackDeselection);
  connect(&teamsTable_, &PagedTableModel::selectionEdited, this, &ParticipantsFace::trackDeselection);
  if (services_.user)
    userStates_ = services_.user->subscribe([this](const UserState&) { Q_EMIT userChanged(); });
  // The uids are only stored here; preselect() selects each one when a state brings its
  // participant. With several bots the level of the last one stands.
  if (chooser_) {
    for (const ChosenParticipant& p : chooser_->participants()) {
      preselectedUids_.push_back(p.uid);
      if (p.isBot) {
        botLevel_ = int(p.level);
        addBot_ = true;
      }
    }
  }
  // After the preselection: a game's bot shows its own level's figures.
  botLevelInfoModel_.setRows(botLevelInfo());
  // Loading starts last, with subscriptions, sources and preselected uids in place, so the first
  // page can already be preselected.
  playersTable_.loadPage(true);
  teamsTable_.loadPage(true);
}

// The sources are dropped while the controllers they were built on are still open; only then are
// the controllers closed.
ParticipantsFace::~ParticipantsFace() {
  playersSource_.reset();
  teamsSource_.reset();
  playersController_->close();
  teamsController_->close();
}

// Out-of-range levels are pulled to the nearest end: 0 becomes 1 and 25 becomes 20. The info rows
// are replaced before the signal, so a listener finds them matching the new level.
void ParticipantsFace::setBotLevel(int level) {
  level = std::clamp(level, 1, 20);
  if (level == botLevel_) return;
  botLevel_ = level;
  botLevelInfoModel_.setRows(botLevelInfo());
  Q_EMIT botChanged();
}

void ParticipantsFace::setAddBot(bool on) {
  if (on == addBot_) return;
  addBot_ = on;
  Q_EMIT botChanged();
}

QVariantList ParticipantsFace::botLevelInfo() const {
  QVariantList rows;
  if (!chooser_) return rows;
  for (const BotLevelInfoRow& row : chooser_->botLevelInfo(botLevel_)) {
    rows.append(QVariantMap{{"labelKey", QString::fromStdString(row.labelKey)},
                            {"label", QString::fromStdString(row.label)},
                            {"value", QString::fromStdString(row.value)},
                            {"icon", QString::fromStdString(row.icon)}});
  }
  return rows;
}

bool ParticipantsFace::hasUser() const { return services_.user && services_.user->state().user.has_value(); }

// A newer copy replaces the held one, so edits show up here. Entries are not erased when a row
// leaves the list, which lets a selected uid still find its participant.
void ParticipantsFace::remember(const std::vector<Player>& players) {
  for (const Player& p : players) knownPlayers_.insert_or_assign(p->uid, p);
}

void ParticipantsFace::remember(const std::vector<Team>& teams) {
  for (const Team& t : teams) knownTeams_.insert_or_assign(t->uid, t);
}

// Runs on each state of the table's list and only adds to the current selection. Say the game
// holds a and b and the first page brings a: a is selected now, b when a later page brings it. If
// the user has deselected a by then, removedUids_ keeps it from coming back.
void ParticipantsFace::preselect(PagedTableModel& table) {
  if (!chooser_) return;
  QStringList selected = table.selectedIdentities();
  const bool isPlayers = &table == &playersTable_;
  for (const std::string& uid : preselectedUids_) {
    const QString id = QString::fromStdString(uid);
    if (removedUids_.contains(uid) || selected.contains(id)) continue;
    if (isPlayers ? knownPlayers_.contains(uid) : knownTeams_.contains(uid)) selected.append(id);
  }
  table.setSelected(selected);
}

// Only uids the game started with are recorded, as nobody else has to be taken out of it.
// Selecting such a participant again withdraws the removal.
void ParticipantsFace::trackDeselection(const QStringList& added, const QStringList& removed) {
  for (const QString& uid : added) removedUids_.erase(uid.toStdString());
  for (const QString& uid : removed) {
    const std::string id = uid.toStdString();
    if (std::find(preselectedUids_.begin(), preselectedUids_.end(), id) != preselectedUids_.end())
      removedUids_.insert(id);
  }
}

// Follows the order of the table's selection and skips a uid whose participant has not been seen
// in a state yet, such as one on a page not loaded.
std::vector<Player> ParticipantsFace::selectedPlayers() const {
  std::vector<Player> out;
  for (const QString& uid : playersTable_.selectedIdentities()) {
    const auto it = knownPlayers_.find(uid.toStdString());
    if (it != knownPlayers_.end()) out.push_back(it->second);
  }
  return out;
}

std::vector<Team> ParticipantsFace::selectedTeams() const {
  std::vector<Team> out;
  for (const QString& uid : teamsTable_.selectedIdentities()) {
    const auto it = knownTeams_.find(uid.toStdString());
    if (it != knownTeams_.end()) out.push_back(it->second);
  }
  return out;
}

void ParticipantsFace::requestDelete(int tab) {
  PagedTableModel& table = tab == 0 ? playersTable_ : teamsTable_;
  const int count = int(table.selectedShownIdentities().size());
  if (count == 0) return;
  // Forgets the teams of an earlier question that was never confirmed, so they cannot go with this
  // selection.
  teamsToDelete_.clear();
  // Teams have nothing further to look up, and without a user there is no id to look up by, so the
  // question goes out at once with no team names.
  if (tab != 0 || !hasUser()) {
    Q_EMIT deleteConfirmationNeeded(tab, count, {}, 0);
    return;
  }
  std::vector<std::int64_t> ids;
  // at() throws for an unknown uid, so this relies on remember() having seen each shown row.
  for (const QString& uid : table.selectedShownIdentities())
    ids.push_back(knownPlayers_.at(uid.toStdString())->id);
  // Both dereferences of the user rest on the hasUser() check above.
  const auto future =
      services_.teamsOfPlayers()->call(GetTeamsOfPlayersParams{(*services_.user->state().user)->id, ids});
  auto* watcher = new QFutureWatcher<TeamsOfPlayers>(this);
  // The watcher is connected before it gets its future, so even a finished future is reported.
  // With the face as context, the handler does not run once the face is gone.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, count] {
    watcher->deleteLater();
    TeamsOfPlayers going;
    // result() rethrows what the lookup threw. The user then gets deleteFailed() instead of a
    // question that leaves out the teams at stake.
    try {
      going = watcher->future().result();
    } catch (...) {
      Q_EMIT deleteFailed();
      return;
    }
    teamsToDelete_ = std::move(going.teams);
    QStringList names;
    for (const std::string& name : going.names) names.append(QString::fromStdString(name));
    Q_EMIT deleteConfirmationNeeded(0, count, names, int(going.unreadable));
  });
  watcher->setFuture(future);
}

void ParticipantsFace::confirmDelete(int tab) {
  if (tab == 0) {
    std::vector<std::optional<Player>> players;
    for (const QString& uid : playersTable_.selectedShownIdentities())
      players.emplace_back(knownPlayers_.at(uid.toStdString()));
    // The uids are copied before the players are moved into the event, and both delete fields are
    // filled before add(), because followPlayersDelete() reads them as soon as a state arrives.
    deletingPlayers_.clear();
    for (const auto& player : players) deletingPlayers_.push_back((*player)->uid);
    teamsGoingWithPlayers_ = std::exchange(teamsToDelete_, {});
    playersController_->add(PlayersTableDeleteRequested{std::move(players)});
    playersTable_.clearSelection();
    teamsTable_.clearSelection();
    return;
  }
  std::vector<std::optional<Team>> teams;
  for (const QString& uid : teamsTable_.selectedShownIdentities())
    teams.emplace_back(knownTeams_.at(uid.toStdString()));
  teamsController_->add(TeamsTableDeleteRequested{std::move(teams)});
  teamsTable_.clearSelection();
}

// The store removes the players' teams in the players' own transaction; the teams table follows
// only once that has succeeded, so a failed delete leaves every team row in place.
void ParticipantsFace::followPlayersDelete(const PlayersTableState& state) {
  // Other list changes, such as pages and edits, also end up here; without a delete on its way
  // they mean nothing.
  if (deletingPlayers_.empty()) return;
  if (state.error == PagedListError::remove) {
    deletingPlayers_.clear();
    teamsGoingWithPlayers_.clear();
    return;
  }
  // With a and b being deleted, a list of b and c still means waiting, while a list of c alone
  // means the delete is through.
  const bool gone = std::none_of(state.items.begin(), state.items.end(), [&](const Player& p) {
    return std::find(deletingPlayers_.begin(), deletingPlayers_.end(), p->uid) != deletingPlayers_.end();
  });
  if (!gone) return;
  deletingPlayers_.clear();
  // Taken out of the field before the event is sent, so a later players state cannot ask for the
  // same teams again.
  const std::vector<Team> teams = std::exchange(teamsGoingWithPlayers_, {});
  if (!teams.empty()) {
    teamsController_->add(
        TeamsTableDeleteRequested{std::vector<std::optional<Team>>(teams.begin(), teams.end())});
  }
  // A team that could not be read goes with its members as well, though the question could not
  // name it: the teams table counts afresh.
  if (teamsTable_.unreadableCount() > 0) teamsTable_.loadPage(true, true);
}

// The row index comes from QML and may be stale or -1; both give the grey instead of reading past
// the rows.
QString ParticipantsFace::colorOf(int tab, int row) const {
  const PagedTableModel& table = tab == 0 ? playersTable_ : teamsTable_;
  if (row < 0 || row >= int(table.rows().size())) return QStringLiteral("#ff9e9e9e");
  return table.rows()[std::size_t(row)].cells.value("color").toString();
}

// A negative row leaves the player empty, which the dialog takes as a new participant. The dialog
// shares this screen's list controllers, so a saved player reaches the tables without a reload.
QObject* ParticipantsFace::openPlayerDialog(int row) {
  std::optional<Player> player;
  if (row >= 0) {
    if (row >= int(playersTable_.rows().size())) return nullptr;
    const auto it = knownPlayers_.find(playersTable_.rows()[std::size_t(row)].identity.toStdString());
    if (it == knownPlayers_.end()) return nullptr;
    player = it->second;
  }
  auto* face = new PlayerDialogFace(services_.playerForm(), playersController_, teamsController_,
                                    services_.user, player);
  // The face is made without a parent, so the QML engine has to own it and collect it.
  QQmlEngine::setObjectOwnership(face, QQmlEngine::JavaScriptOwnership);
  return face;
}

QObject* ParticipantsFace::openTeamDialog(int row) {
  std::optional<Team> team;
  if (row >= 0) {
    if (row >= int(teamsTable_.rows().size())) return nullptr;
    const auto it = knownTeams_.find(teamsTable_.rows()[std::size_t(row)].identity.toStdString());
    if (it == knownTeams_.end()) return nullptr;
    team = it->second;
  }
  auto* face =
      new TeamDialogFace(services_.teamForm(), teamsController_, services_.players(), services_.user, team);
  QQmlEngine::setObjectOwnership(face, QQmlEngine::JavaScriptOwnership);
  return face;
}

// All checks come before the first change to the chooser, so a refused choice leaves the game as
// it was.
QVariantMap ParticipantsFace::confirmSelection() {
  if (!chooser_) return {};
  const std::vector<Team> teams = selectedTeams();
  const std::vector<Player> players = selectedPlayers();
  std::vector<std::string> conflicts;
  // A player may not take part both alone and in a team: with a team of Ann and Bob and the player
  // Ann selected, Ann is reported.
  for (const Team& team : teams) {
    for (const Player& member : team->players) {
      if (std::any_of(players.begin(), players.end(), [&](const Player& p) { return p->uid == member->uid; }))
        conflicts.push_back(member->name);
    }
  }
  if (!conflicts.empty()) return {{"kind", "teamConflict"}, {"names", toQt(conflicts).join(", ")}};

  const std::vector<ChosenParticipant> game = chooser_->participants();
  // Starts with those who stay in the game, leaving out a bot about to be replaced. From a game of
  // a, b and a bot, with a deselected, c selected and a bot wanted, the set becomes b, c and
  // "bot": three places.
  std::set<std::string> counted;
  for (const ChosenParticipant& p : game) {
    if (!removedUids_.contains(p.uid) && !(addBot_ && p.isBot)) counted.insert(p.uid);
  }
  std::vector<KeptParticipant> chosen;
  std::set<std::string> chosenUids;
  // Two sets are needed: someone already in the game is in counted but must still be handed over,
  // so only chosenUids decides on duplicates.
  const auto choose = [&](const auto& participant) {
    if (chosenUids.insert(participant->uid).second) chosen.emplace_back(participant);
    counted.insert(participant->uid);
  };
  for (const Team& team : teams) choose(team);
  for (const Player& player : players) choose(player);
  if (addBot_) counted.insert("bot");
  if (int(counted.size()) > kMaxParticipants) return {{"kind", "tooMany"}, {"max", kMaxParticipants}};

  // The old bot goes before the new one comes, so a full game takes the new bot instead of
  // silently keeping the old one.
  for (const ChosenParticipant& p : game) {
    if (removedUids_.contains(p.uid) || (addBot_ && p.isBot)) chooser_->removeParticipant(p.uid);
  }
  // Level 0 stands for no bot; setBotLevel() never lets a real level fall below 1.
  chooser_->addParticipants(chosen, addBot_ ? botLevel_ : 0);
  Q_EMIT closeRequested();
  return {};
}

}  // namespace qv
