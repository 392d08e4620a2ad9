/*
 * Builds, describes and copies the value record of a team visit. The constructor turns optional
 * arguments into complete data, and the schema pairs the data fields with their arguments.
 * copyWith uses both: source data back to arguments, changes on top, then the constructor again.
 */
#include "domain/x01_team_score.h"

#include "domain/value/domain_value_impl.h"
#include "domain/x01_score.h"

namespace qv {

X01TeamScore::X01TeamScore() : X01TeamScore(Args{}) {}

// A visit counts three darts unless told otherwise, while the other numbers start at 0.
X01TeamScore::X01TeamScore(Args args)
    : DomainValue(X01TeamScoreData{
          .id = args.id.value_or(0),
          .number = args.number.value_or(0),
          .dartsUsed = args.dartsUsed.value_or(3),
          .remainingScoreNum = args.remainingScoreNum.value_or(0),
          .label = std::move(args.label).orDefault(""),
          .dartsUsedOnDouble = std::move(args.dartsUsedOnDouble).orDefault(0),
          .history = std::move(args.history).orDefault({}),
          .playerId = std::move(args.playerId).value_or(std::string()),
          .indexByPlayer = std::move(args.indexByPlayer).value_or(OrderedMap<std::string, std::int64_t>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// The return type is deduced, so this definition has to stay above copyWith, which calls it.
const auto& X01TeamScore::schema() {
  static const auto table = detail::schema<X01TeamScoreData, Args>(
      kTypeId, &detail::ensureAll<X01Score>, detail::field("id", &Data::id, &Args::id),
      detail::field("number", &Data::number, &Args::number),
      detail::field("dartsUsed", &Data::dartsUsed, &Args::dartsUsed),
      detail::field("remainingScoreNum", &Data::remainingScoreNum, &Args::remainingScoreNum),
      detail::field("label", &Data::label, &Args::label),
      detail::field("dartsUsedOnDouble", &Data::dartsUsedOnDouble, &Args::dartsUsedOnDouble),
      detail::field("history", &Data::history, &Args::history),
      detail::field("playerId", &Data::playerId, &Args::playerId),
      detail::field("indexByPlayer", &Data::indexByPlayer, &Args::indexByPlayer),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

X01TeamScore X01TeamScore::copyWith(Copy copy) const {
  // Carries the source's values over through the schema; a field left out of that table would fall
  // back to the constructor's default in the copy.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.number, copy.number);
  detail::take(args.dartsUsed, copy.dartsUsed);
  detail::take(args.remainingScoreNum, copy.remainingScoreNum);
  detail::take(args.dartsUsedOnDouble, copy.dartsUsedOnDouble);
  detail::take(args.history, copy.history);
  detail::take(args.indexByPlayer, copy.indexByPlayer);
  return X01TeamScore(std::move(args));
}

// Counterpart of the extern template in the header: other units link to the code generated here.
template class DomainValue<X01TeamScore, X01TeamScoreData>;

}  // namespace qv
