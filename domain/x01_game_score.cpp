/*
 * Builds, describes and copies the running score of an X01 game, once for a single participant and
 * once for a team. The two classes follow the same pattern but log different entries: X01Score for
 * the one, X01TeamScore for the other. Arguments become complete data in the constructor, the
 * schema ties each stored name to its data and argument members, and copyWith goes back from data
 * to arguments, applies the changes and constructs again.
 */
#include "domain/x01_game_score.h"

#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value_impl.h"
#include "domain/x01_score.h"
#include "domain/x01_score_per_dart.h"
#include "domain/x01_team_score.h"

namespace qv {

// Even an empty score gets a generated uid, so two default-constructed scores differ in it.
X01GameScore::X01GameScore() : X01GameScore(Args{}) {}

// typedScorePerDart and checkedScoresLog tell "left out" from null: left out gives a default
// value, while std::nullopt stays null. The remaining score defaults to kDefaultX01Points and not
// to zero, so a game from another start score, such as 301, must pass its own.
X01GameScore::X01GameScore(Args args)
    : DomainValue(X01GameScoreData{
          .id = args.id.value_or(0),
          .scoreLog = std::move(args.scoreLog).value_or(std::vector<X01Score>{}),
          .legsAndSetsLogs =
              std::move(args.legsAndSetsLogs)
                  .value_or(OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>>{}),
          .typedScorePerDart = std::move(args.typedScorePerDart).orDefault(X01ScorePerDart()),
          .checkedScoresLog = std::move(args.checkedScoresLog).orDefault({}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .remainingScore = detail::valueOr(std::move(args.remainingScore),
                                            [&] { return X01Score({.number = kDefaultX01Points}); }),
          .legsAndSetsWins =
              detail::valueOr(std::move(args.legsAndSetsWins), [&] { return LegsAndSetsWins(); }),
          .typedScore = detail::valueOr(std::move(args.typedScore), [&] { return X01Score(); }),
      }) {}

// The table is built once, on the first call. A member without an entry here would be missing from
// the arguments that copyWith starts from, and would fall back to its default in each copy. The
// deduced return type also requires this definition to come before copyWith and the instantiation
// below.
const auto& X01GameScore::schema() {
  static const auto table = detail::schema<X01GameScoreData, Args>(
      kTypeId, &detail::ensureAll<X01Score, X01ScorePerDart, LegsAndSetsWins>,
      detail::field("id", &Data::id, &Args::id), detail::field("scoreLog", &Data::scoreLog, &Args::scoreLog),
      detail::field("legsAndSetsLogs", &Data::legsAndSetsLogs, &Args::legsAndSetsLogs),
      detail::field("typedScorePerDart", &Data::typedScorePerDart, &Args::typedScorePerDart),
      detail::field("checkedScoresLog", &Data::checkedScoresLog, &Args::checkedScoresLog),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("remainingScore", &Data::remainingScore, &Args::remainingScore),
      detail::field("legsAndSetsWins", &Data::legsAndSetsWins, &Args::legsAndSetsWins),
      detail::field("typedScore", &Data::typedScore, &Args::typedScore));
  return table;
}

X01GameScore X01GameScore::copyWith(Copy copy) const {
  // Carries over id and uid, which are not replaced below, so a copy keeps the identity of its
  // source. A null in the source arrives as an explicit null, so the constructor does not replace
  // it with the default.
  auto args = detail::argsOf<Args>(schema(), data());
  // An empty list given on purpose counts as a value and clears the log; a log that was left out
  // stays as it was.
  detail::take(args.scoreLog, copy.scoreLog);
  detail::take(args.legsAndSetsLogs, copy.legsAndSetsLogs);
  detail::take(args.typedScorePerDart, copy.typedScorePerDart);
  detail::take(args.checkedScoresLog, copy.checkedScoresLog);
  detail::take(args.remainingScore, copy.remainingScore);
  detail::take(args.legsAndSetsWins, copy.legsAndSetsWins);
  detail::take(args.typedScore, copy.typedScore);
  return X01GameScore(std::move(args));
}

// Must follow the schema's definition, whose return type is deduced from its body.
template class DomainValue<X01GameScore, X01GameScoreData>;

X01TeamGameScore::X01TeamGameScore() : X01TeamGameScore(Args{}) {}

// Same defaults as for a single participant, with team entries in both logs. The remaining score
// and the typed score are still plain X01Score values, as they belong to the team as a whole.
X01TeamGameScore::X01TeamGameScore(Args args)
    : DomainValue(X01TeamGameScoreData{
          .id = args.id.value_or(0),
          .scoreLog = std::move(args.scoreLog).value_or(std::vector<X01TeamScore>{}),
          .legsAndSetsLogs =
              std::move(args.legsAndSetsLogs)
                  .value_or(OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>>{}),
          .typedScorePerDart = std::move(args.typedScorePerDart).orDefault(X01ScorePerDart()),
          .checkedScoresLog = std::move(args.checkedScoresLog).orDefault({}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .remainingScore = detail::valueOr(std::move(args.remainingScore),
                                            [&] { return X01Score({.number = kDefaultX01Points}); }),
          .legsAndSetsWins =
              detail::valueOr(std::move(args.legsAndSetsWins), [&] { return LegsAndSetsWins(); }),
          .typedScore = detail::valueOr(std::move(args.typedScore), [&] { return X01Score(); }),
      }) {}

const auto& X01TeamGameScore::schema() {
  // The types are initialized through this function, so a class newly used by a field has to be
  // added to the list.
  static const auto table = detail::schema<X01TeamGameScoreData, Args>(
      kTypeId, &detail::ensureAll<X01GameScore, X01TeamScore, X01ScorePerDart, X01Score, LegsAndSetsWins>,
      detail::field("id", &Data::id, &Args::id), detail::field("scoreLog", &Data::scoreLog, &Args::scoreLog),
      detail::field("legsAndSetsLogs", &Data::legsAndSetsLogs, &Args::legsAndSetsLogs),
      detail::field("typedScorePerDart", &Data::typedScorePerDart, &Args::typedScorePerDart),
      detail::field("checkedScoresLog", &Data::checkedScoresLog, &Args::checkedScoresLog),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("remainingScore", &Data::remainingScore, &Args::remainingScore),
      detail::field("legsAndSetsWins", &Data::legsAndSetsWins, &Args::legsAndSetsWins),
      detail::field("typedScore", &Data::typedScore, &Args::typedScore));
  return table;
}

X01TeamGameScore X01TeamGameScore::copyWith(Copy copy) const {
  // As with the single score, id and uid come from the source and the other fields can be replaced
  // one by one. A new field that copies may change needs its own take line below, or the value
  // given for it is ignored.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.scoreLog, copy.scoreLog);
  detail::take(args.legsAndSetsLogs, copy.legsAndSetsLogs);
  detail::take(args.typedScorePerDart, copy.typedScorePerDart);
  detail::take(args.checkedScoresLog, copy.checkedScoresLog);
  detail::take(args.remainingScore, copy.remainingScore);
  detail::take(args.legsAndSetsWins, copy.legsAndSetsWins);
  detail::take(args.typedScore, copy.typedScore);
  return X01TeamGameScore(std::move(args));
}

// Separate from the instantiation above because each class has its own data struct and schema.
template class DomainValue<X01TeamGameScore, X01TeamGameScoreData>;

}  // namespace qv
