/*
 * Applies one pad key press to the entry of the participant to throw and returns a new game. For
 * the typed entry, one new value is computed from the participant's score and then written by
 * withCurrentScores; in a team it goes to the team's score and to the throwing member's score, so
 * both show the same entry. The checked partial totals go through the same writer, but there the
 * change is worked out on each score by itself. When nobody is to throw, the given game comes back
 * as it was.
 */
#include "engines/x01/edit_x01_typed_score.h"

#include <charconv>
#include <string>
#include <variant>

#include "engines/x01/x01_game_rules.h"

namespace qv {
namespace {

// The new typed entry, computed once from the participant's (for a team, the team's) entry.
struct EditedEntry {
  // editedEntry sets exactly one of the two fields. An empty field tells withEntry to leave that
  // part of the score alone; clearing is expressed by a default-constructed value instead.
  std::optional<X01Score> typedScore;
  std::optional<X01ScorePerDart> perDart;
};

// Works on the decimal text without its last character: 140 gives 14, then 1, then 0. For -5 only
// the sign is left, which from_chars rejects, so that gives 0 as well.
std::int64_t withoutLastDigit(std::int64_t number) {
  const std::string text = std::to_string(number);
  if (text.size() <= 1) return 0;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size() - 1, value);
  return ec == std::errc{} ? value : 0;
}

// Computes the new entry without touching the score. An empty result means the action came without
// the argument it needs, and call() then returns the game unchanged.
template <class Score>
std::optional<EditedEntry> editedEntry(const Score& score, const EditX01TypedScoreParams& p) {
  const X01ScorePerDart perDart = score->typedScorePerDart.value_or(X01ScorePerDart());
  switch (p.action) {
    case TypedScoreAction::set:
      if (!p.number) return std::nullopt;
      return EditedEntry{score->typedScore.copyWith({.number = *p.number}), std::nullopt};
    case TypedScoreAction::removeLast:
      return EditedEntry{score->typedScore.copyWith({.number = withoutLastDigit(score->typedScore->number)}),
                         std::nullopt};
    case TypedScoreAction::clear:
      return EditedEntry{X01Score(), std::nullopt};
    case TypedScoreAction::setPerDart:
      if (!p.dart) return std::nullopt;
      // The dart takes the first free slot, so slots fill from dart1 upwards. With all three
      // taken, the entry is written back as it is and a fourth dart has no effect.
      if (!perDart->dart1) return EditedEntry{std::nullopt, perDart.copyWith({.dart1 = *p.dart})};
      if (!perDart->dart2) return EditedEntry{std::nullopt, perDart.copyWith({.dart2 = *p.dart})};
      if (!perDart->dart3) return EditedEntry{std::nullopt, perDart.copyWith({.dart3 = *p.dart})};
      return EditedEntry{std::nullopt, perDart};
    case TypedScoreAction::removeLastPerDart:
      // Looks for the latest dart from the back, the reverse of the order in which setPerDart
      // fills the slots.
      if (perDart->dart3) return EditedEntry{std::nullopt, perDart.copyWith({.dart3 = std::nullopt})};
      if (perDart->dart2) return EditedEntry{std::nullopt, perDart.copyWith({.dart2 = std::nullopt})};
      return EditedEntry{std::nullopt, perDart.copyWith({.dart1 = std::nullopt})};
    case TypedScoreAction::clearPerDart:
      return EditedEntry{std::nullopt, X01ScorePerDart()};
  }
  return std::nullopt;
}

template <class Score>
Score withEntry(const Score& score, const EditedEntry& entry) {
  typename Score::Copy copy;
  if (entry.typedScore) copy.typedScore = *entry.typedScore;
  if (entry.perDart) copy.typedScorePerDart = *entry.perDart;
  return score.copyWith(std::move(copy));
}

// A score without a list counts as having an empty one, and a list is written back in each case,
// so removeLast is harmless when nothing is checked.
template <class Score>
Score withChecked(const Score& score, CheckScoreAction action) {
  std::vector<std::int64_t> checked = score->checkedScoresLog.value_or(std::vector<std::int64_t>{});
  switch (action) {
    case CheckScoreAction::check:
      checked.push_back(score->typedScore->number);
      // The typed score is reset in the same step because canSubmitX01TypedVisit refuses a visit
      // that has checked parts and still a nonzero typed number.
      return score.copyWith({.checkedScoresLog = std::move(checked), .typedScore = X01Score()});
    case CheckScoreAction::removeLast:
      if (!checked.empty()) checked.pop_back();
      break;
    case CheckScoreAction::clear:
      checked.clear();
      break;
  }
  return score.copyWith({.checkedScoresLog = std::move(checked)});
}

// Replaces the current participant (and a team's throwing member) by `change` of its game score.
template <class ChangeTeamScore, class ChangeScore>
X01Game withCurrentScores(const X01Game& game, ChangeTeamScore changeTeam, ChangeScore change) {
  const IX01Participant* current = currentX01Participant(game);
  if (!current) return game;
  auto participants = game->participants;
  if (const X01Team* team = current->team()) {
    std::vector<X01Player> members;
    for (const auto& member : (*team)->players) {
      members.push_back(member->uid == (*team)->currentPlayerId
                            ? member.copyWith({.gameScore = change(member->gameScore)})
                            : member);
    }
    participants.set(
        current->uid(),
        IX01Participant(team->copyWith({.gameScore = changeTeam((*team)->gameScore), .players = members})));
  } else {
    // A participant that is not a team must hold an X01GameScore here; std::get throws on the
    // other alternative.
    participants.set(current->uid(), current->copyWith({.gameScore = AnyX01GameScore(change(
                                                            std::get<X01GameScore>(current->gameScore())))}));
  }
  return game.copyWith({.participants = participants});
}

}  // namespace

X01Game EditX01TypedScore::call(const EditX01TypedScoreParams& params) const {
  const IX01Participant* current = currentX01Participant(params.game);
  if (!current) return params.game;
  const auto entry =
      std::visit([&](const auto& score) { return editedEntry(score, params); }, current->gameScore());
  if (!entry) return params.game;
  return withCurrentScores(
      params.game, [&](const X01TeamGameScore& s) { return withEntry(s, *entry); },
      [&](const X01GameScore& s) { return withEntry(s, *entry); });
}

X01Game EditX01CheckedScores::call(const EditX01CheckedScoresParams& params) const {
  return withCurrentScores(
      params.game, [&](const X01TeamGameScore& s) { return withChecked(s, params.action); },
      [&](const X01GameScore& s) { return withChecked(s, params.action); });
}

}  // namespace qv
