#include "repositories/x01/x01_game_entity_mapper.h"

#include <algorithm>
#include <variant>

#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_value_codec.h"
#include "repositories/x01/x01_game_score_entity_mapper.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv {

namespace {

using namespace x01map;

// The win and input kinds are stored as their enum names; the other fields go by member name.
std::shared_ptr<X01GameSettingsModel> newSettings(const X01GameSettings& s) {
  auto row = makeSharedRow<X01GameSettingsModel>(s);
  row->winType = std::string(enumName(s->winType));
  row->scoreInputType = std::string(enumName(s->scoreInputType));
  return row;
}

void assignSettings(X01GameSettingsModel& row, const X01GameSettings& s) {
  assignPlainFields(row, s);
  row.winType = std::string(enumName(s->winType));
  row.scoreInputType = std::string(enumName(s->scoreInputType));
}

X01GameSettings readSettings(const X01GameSettingsModel& row) {
  auto args = plainArgs<X01GameSettings::Args>(row);
  args.scoreInputType = decodeX01ScoreInputType(row.scoreInputType);
  args.winType = decodeWinType(row.winType);
  return X01GameSettings(std::move(args));
}

// ---- participants ----

// Participant rows also hold their place in play and, for team members, in their team.
std::shared_ptr<X01PlayerModel> newPlayer(const X01Player& p, std::int64_t order,
                                          std::vector<std::string> teamOrder) {
  auto row = makeSharedRow<X01PlayerModel>(p);
  row->teamOrder = std::move(teamOrder);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01PlayerGameScoreModel>(p->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01PlayerGameStatsModel>(p->gameStatistics));
  return row;
}

std::shared_ptr<X01BotPlayerModel> newBot(const X01Bot& b, std::int64_t order) {
  auto row = makeSharedRow<X01BotPlayerModel>(b);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01BotPlayerGameScoreModel>(b->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01BotPlayerGameStatsModel>(b->gameStatistics));
  return row;
}

std::shared_ptr<X01TeamModel> newTeam(const X01Team& t, std::int64_t order) {
  auto row = makeSharedRow<X01TeamModel>(t);
  row->participantOrder = order;
  row->gameScore.setTarget(newGameScore<X01TeamGameScoreModel>(t->gameScore));
  row->gameStatistics.setTarget(newGameStats<X01TeamGameStatsModel>(t->gameStatistics));
  for (std::size_t k = 0; k < t->players.size(); ++k) {
    row->players.add(newPlayer(t->players[k], order, {encodeTeamOrder(t->uid, k)}));
  }
  return row;
}

// The rows under a participant (game score and statistics), kept and rewritten.
template <class Row, class Value>
void updateScoreAndStats(Row& row, const Value& value) {
  using GameScore = LinkTargetOf<decltype(row.gameScore)>;
  using GameStats = LinkTargetOf<decltype(row.gameStatistics)>;
  if (auto* score = row.gameScore.target()) {
    updateGameScore(*score, value->gameScore);
  } else {
    row.gameScore.setTarget(newGameScore<GameScore>(value->gameScore));
  }
  if (auto* stats = row.gameStatistics.target()) {
    updateGameStats(*stats, value->gameStatistics);
  } else {
    row.gameStatistics.setTarget(newGameStats<GameStats>(value->gameStatistics));
  }
}

// A kept participant keeps its stored name.
void updatePlayer(X01PlayerModel& row, const X01Player& p, std::vector<std::string> teamOrder) {
  assignPlainFields<field::name>(row, p);
  row.teamOrder = std::move(teamOrder);
  updateScoreAndStats(row, p);
}

void updateBot(X01BotPlayerModel& row, const X01Bot& b) {
  assignPlainFields<field::name>(row, b);
  row.teamOrder.clear();
  updateScoreAndStats(row, b);
}

void updateTeam(X01TeamModel& row, const X01Team& t) {
  for (auto& member : row.players) {
    const auto& members = t->players;
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const X01Player& m) { return m->uid == member.uid; });
    if (it == members.end()) {
      throw RepositoryError(RepositoryErrorKind::noElement,
                            "No element: stored member " + member.uid + " is not in team " + row.uid);
    }
    const auto k = static_cast<std::size_t>(it - members.begin());
    updatePlayer(member, *it, {encodeTeamOrder(row.uid, k)});
  }
  assignPlainFields<field::name>(row, t);
  updateScoreAndStats(row, t);
}

template <class Value, class Row>
Value readParticipant(Row& row, typename Value::Args args) {
  using Score = std::decay_t<decltype(std::declval<Value>()->gameScore)>;
  readPlainFields(row, args);
  auto* score = row.gameScore.target();
  auto* stats = row.gameStatistics.target();
  args.gameScore = score ? readGameScore<Score>(*score) : Score();
  args.gameStatistics = stats ? readGameStats(*stats) : X01GameStatistics();
  return Value(std::move(args));
}

X01Player readPlayer(X01PlayerModel& row) { return readParticipant<X01Player>(row, {}); }

X01Bot readBot(X01BotPlayerModel& row) { return readParticipant<X01Bot>(row, {.level = row.level}); }

X01Team readTeam(X01TeamModel& row) {
  std::vector<std::pair<std::int64_t, X01PlayerModel*>> order;
  for (auto& member : row.players) order.emplace_back(decodeTeamOrder(member.teamOrder, row.uid), &member);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<X01Player> members;
  for (auto& [position, member] : order) members.push_back(readPlayer(*member));
  return readParticipant<X01Team>(row, {.players = std::move(members)});
}

}  // namespace

X01GameModel X01GameEntityMapper::toEntity(const X01Game& game, const User& user) const {
  auto row = makeRow<X01GameModel>(game);
  row.gameStatus = std::string(enumName(game->status));
  row.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  row.user.setTargetId(user->id);
  row.settings.setTarget(newSettings(game->settings));
  std::int64_t order = 0;
  for (const auto& [uid, participant] : game->participants) {
    if (const auto* p = participant.player()) {
      row.players.add(newPlayer(*p, order, {}));
    } else if (const auto* b = participant.bot()) {
      row.bots.add(newBot(*b, order));
    } else if (const auto* t = participant.team()) {
      row.teams.add(newTeam(*t, order));
    }
    ++order;
  }
  return row;
}

void X01GameEntityMapper::update(const X01Game& game, X01GameModel& stored) const {
  const auto& participants = game->participants;
  for (auto& row : stored.players) {
    if (const auto* value = participants.get(row.uid); value && value->player())
      updatePlayer(row, *value->player(), {});
  }
  for (auto& row : stored.bots) {
    if (const auto* value = participants.get(row.uid); value && value->bot()) updateBot(row, *value->bot());
  }
  for (auto& row : stored.teams) {
    if (const auto* value = participants.get(row.uid); value && value->team())
      updateTeam(row, *value->team());
  }
  if (auto* settings = stored.settings.target()) {
    assignSettings(*settings, game->settings);
  } else {
    stored.settings.setTarget(newSettings(game->settings));
  }
  assignPlainFields<field::date>(stored, game);
  stored.winnerParticipantId = game->winner ? game->winner->uid() : std::string();
  stored.gameStatus = std::string(enumName(game->status));
}

X01Game X01GameEntityMapper::toDomain(X01GameModel& row) const {
  // Kind rank breaks participant-order ties: players, then bots, then teams.
  struct Entry {
    std::int64_t order;
    std::variant<X01PlayerModel*, X01BotPlayerModel*, X01TeamModel*> row;
  };
  std::vector<Entry> entries;
  for (auto& p : row.players) entries.push_back({p.participantOrder, &p});
  for (auto& b : row.bots) entries.push_back({b.participantOrder, &b});
  for (auto& t : row.teams) entries.push_back({t.participantOrder, &t});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });

  OrderedMap<std::string, IX01Participant> participants;
  for (const auto& entry : entries) {
    std::visit(
        [&](auto* r) {
          using R = std::remove_pointer_t<decltype(r)>;
          if constexpr (std::is_same_v<R, X01PlayerModel>) {
            participants.set(r->uid, readPlayer(*r));
          } else if constexpr (std::is_same_v<R, X01BotPlayerModel>) {
            participants.set(r->uid, readBot(*r));
          } else {
            participants.set(r->uid, readTeam(*r));
          }
        },
        entry.row);
  }
  std::optional<IX01Participant> winner;
  if (const auto* found = participants.get(row.winnerParticipantId)) winner = *found;
  auto* settings = row.settings.target();
  auto args = plainArgs<X01Game::Args>(row);
  args.status = decodeGameStatus(row.gameStatus);
  args.participants = std::move(participants);
  args.winner = std::move(winner);
  args.settings = settings ? readSettings(*settings) : X01GameSettings();
  return X01Game(std::move(args));
}

}  // namespace qv
