#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "domain/legs_and_sets_wins.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_value_codec.h"

// The participant rows of a stored game, the same for every game type: their play order, the
// order of a team's members, the matching of stored rows to the game's participants, and the
// legs-and-sets-wins row under every game score.
namespace qv {

// Rows of a list in ascending id (the order they were written); new rows (id 0) keep list order.
template <class List>
auto rowsByWriteOrder(List& list) {
  std::vector<LinkTargetOf<List>*> rows;
  for (auto& row : list) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  return rows;
}

// A game statistics row's set records are each folded from the records of its legs, and a leg's
// record always comes with its set's. Sets without legs, or legs without their set, are rows lost
// together with the list that named them (as a recovery can leave them): RepositoryError(damaged), so that
// the game reads as damaged, never as whole with a set's statistics missing.
template <class GameStats>
void checkSetsHaveTheirLegs(GameStats& row) {
  std::vector<std::int64_t> sets, legSets;
  for (const auto& set : row.setsStats) sets.push_back(set.set);
  for (const auto& leg : row.legsStats) legSets.push_back(leg.set);
  for (auto* numbers : {&sets, &legSets}) {
    std::sort(numbers->begin(), numbers->end());
    numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
  }
  if (sets != legSets)
    throw RepositoryError(RepositoryErrorKind::damaged,
                          "stored game statistics " + std::to_string(row.id) +
                              " hold sets without their legs or legs without their set");
}

// Adds one new row per entry of a game score's score log, then per entry of its legs-and-sets log
// (set and leg keys parsed; not decimal: RepositoryError(format)), in their order.
// make.template operator()<Row>(entry, set, leg) builds one row (set and leg 0 for the score log).
template <class GameScoreRow, class Score, class Make>
void addLogRows(GameScoreRow& row, const Score& s, Make&& make) {
  using ScoreLog = LinkTargetOf<decltype(row.scoreLog)>;
  using LegsLog = LinkTargetOf<decltype(row.legsAndSetsLogs)>;
  for (const auto& entry : s->scoreLog) row.scoreLog.add(make.template operator()<ScoreLog>(entry, 0, 0));
  for (const auto& [setKey, legs] : s->legsAndSetsLogs) {
    const std::int64_t set = parseNumberKey(setKey, "set");
    for (const auto& [legKey, entries] : legs) {
      const std::int64_t leg = parseNumberKey(legKey, "leg");
      for (const auto& entry : entries)
        row.legsAndSetsLogs.add(make.template operator()<LegsLog>(entry, set, leg));
    }
  }
}

// The legs-and-sets log rows (in the order written) as set key -> leg key -> entries, sets and legs
// in the order of their first row; read(row) gives one entry.
template <class Entry, class List, class Read>
OrderedMap<std::string, OrderedMap<std::string, std::vector<Entry>>> readLegsLogs(List& list, Read&& read) {
  // Grouped in plain vectors first: OrderedMap keeps no references across insertions.
  std::vector<std::pair<std::int64_t, std::vector<std::pair<std::int64_t, std::vector<Entry>>>>> grouped;
  for (auto* entry : rowsByWriteOrder(list)) {
    auto set =
        std::find_if(grouped.begin(), grouped.end(), [&](const auto& s) { return s.first == entry->set; });
    if (set == grouped.end()) set = grouped.insert(grouped.end(), {entry->set, {}});
    auto leg = std::find_if(set->second.begin(), set->second.end(),
                            [&](const auto& l) { return l.first == entry->leg; });
    if (leg == set->second.end()) leg = set->second.insert(set->second.end(), {entry->leg, {}});
    leg->second.push_back(read(*entry));
  }
  OrderedMap<std::string, OrderedMap<std::string, std::vector<Entry>>> logs;
  for (auto& [set, legs] : grouped) {
    OrderedMap<std::string, std::vector<Entry>> inner;
    for (auto& [leg, entries] : legs) inner.set(std::to_string(leg), std::move(entries));
    logs.set(std::to_string(set), std::move(inner));
  }
  return logs;
}

// Adds one new row per participant of the game to the game row's players, bots or teams, numbering
// them in play order (players, bots and teams share one sequence). Each make* takes the participant
// and its number and gives the new row.
template <class GameRow, class Participants, class MakePlayer, class MakeBot, class MakeTeam>
void addParticipantRows(GameRow& row, const Participants& participants, MakePlayer&& makePlayer,
                        MakeBot&& makeBot, MakeTeam&& makeTeam) {
  std::int64_t order = 0;
  for (const auto& [uid, participant] : participants) {
    if (const auto* p = participant.player()) {
      row.players.add(makePlayer(*p, order));
    } else if (const auto* b = participant.bot()) {
      row.bots.add(makeBot(*b, order));
    } else if (const auto* t = participant.team()) {
      row.teams.add(makeTeam(*t, order));
    }
    ++order;
  }
}

// Calls the update for every stored participant row whose uid names a participant of the same
// kind in the game; other rows are left alone and participants without a row are not added.
template <class GameRow, class Participants, class UpdatePlayer, class UpdateBot, class UpdateTeam>
void updateParticipantRows(GameRow& stored, const Participants& participants, UpdatePlayer&& updatePlayer,
                           UpdateBot&& updateBot, UpdateTeam&& updateTeam) {
  for (auto& row : stored.players) {
    if (const auto* value = participants.get(row.uid); value && value->player())
      updatePlayer(row, *value->player());
  }
  for (auto& row : stored.bots) {
    if (const auto* value = participants.get(row.uid); value && value->bot()) updateBot(row, *value->bot());
  }
  for (auto& row : stored.teams) {
    if (const auto* value = participants.get(row.uid); value && value->team())
      updateTeam(row, *value->team());
  }
}

// Calls update(memberRow, member, teamOrder) for every stored member row of the team with the
// team's member of the same uid and the member's stored order text. A stored member the team no
// longer holds throws RepositoryError(noElement): the save fails whole.
template <class TeamRow, class Team, class Update>
void updateMemberRows(TeamRow& row, const Team& team, Update&& update) {
  const auto& members = team->players;
  for (auto& member : row.players) {
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const auto& m) { return m->uid == member.uid; });
    if (it == members.end()) {
      throw RepositoryError(RepositoryErrorKind::noElement,
                            "No element: stored member " + member.uid + " is not in team " + row.uid);
    }
    update(
        member, *it,
        std::vector<std::string>{encodeTeamOrder(row.uid, static_cast<std::size_t>(it - members.begin()))});
  }
}

// The game's participants back in play order: by participant order, ties broken by kind (players,
// then bots, then teams). read(row) turns each row into the participant value.
template <class Participant, class GameRow, class Read>
OrderedMap<std::string, Participant> readParticipantRows(GameRow& row, Read&& read) {
  using PlayerRow = LinkTargetOf<decltype(row.players)>;
  using BotRow = LinkTargetOf<decltype(row.bots)>;
  using TeamRow = LinkTargetOf<decltype(row.teams)>;
  struct Entry {
    std::int64_t order;
    std::variant<PlayerRow*, BotRow*, TeamRow*> row;
  };
  std::vector<Entry> entries;
  for (auto& p : row.players) entries.push_back({p.participantOrder, &p});
  for (auto& b : row.bots) entries.push_back({b.participantOrder, &b});
  for (auto& t : row.teams) entries.push_back({t.participantOrder, &t});
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  OrderedMap<std::string, Participant> participants;
  for (const auto& entry : entries) {
    std::visit([&](auto* r) { participants.set(r->uid, read(*r)); }, entry.row);
  }
  return participants;
}

// A team's member rows in their stored order (stable: equal positions keep the rows' order).
template <class TeamRow>
auto memberRowsInTeamOrder(TeamRow& row) {
  using MemberRow = LinkTargetOf<decltype(row.players)>;
  std::vector<std::pair<std::int64_t, MemberRow*>> order;
  for (auto& member : row.players) order.emplace_back(decodeTeamOrder(member.teamOrder, row.uid), &member);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MemberRow*> members;
  for (auto& [position, member] : order) members.push_back(member);
  return members;
}

// ---- legs and sets won ----

// The legs won are stored as texts, encoded here; the other fields go by member name.
template <class Wins>
std::shared_ptr<Wins> newWins(const LegsAndSetsWins& w) {
  auto row = makeSharedRow<Wins, field::legs>(w);
  row->legs = encodeLegsWins(w->legs);
  return row;
}

// The wins row under a game score: rewritten in place, made when missing.
template <class Link>
void updateWins(Link& link, const LegsAndSetsWins& w) {
  if (auto* wins = link.target()) {
    assignPlainFields<field::legs>(*wins, w);
    wins->legs = encodeLegsWins(w->legs);
  } else {
    link.setTarget(newWins<LinkTargetOf<Link>>(w));
  }
}

// A missing row reads as new empty wins.
template <class Wins>
LegsAndSetsWins readWins(const Wins* row) {
  if (row == nullptr) return LegsAndSetsWins();
  auto args = plainArgs<LegsAndSetsWins::Args, field::legs>(*row);
  OrderedMap<std::string, std::vector<std::int64_t>> legs;
  for (const auto& text : row->legs) decodeLegsWinsEntry(legs, text);
  args.legs = std::move(legs);
  return LegsAndSetsWins(std::move(args));
}

}  // namespace qv
