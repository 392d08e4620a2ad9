/*
 * Builds and copies a single X01 score value, which serves as a visit, a dart, a remaining score
 * or the entry being typed. The constructor fills in whatever was not given, and copies pass
 * through it again with the source's fields already set.
 */
#include "domain/x01_score.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

X01Score::X01Score() : X01Score(Args{}) {}

// An unspecified score counts as three darts for 0 points. The label starts as empty text and the
// darts at a double as 0, not as null.
X01Score::X01Score(Args args)
    : DomainValue(X01ScoreData{
          .id = args.id.value_or(0),
          .number = args.number.value_or(0),
          .dartsUsed = args.dartsUsed.value_or(3),
          .remainingScoreNum = args.remainingScoreNum.value_or(0),
          .label = std::move(args.label).orDefault(""),
          .dartsUsedOnDouble = std::move(args.dartsUsedOnDouble).orDefault(0),
          .history = std::move(args.history).orDefault({}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& X01Score::schema() {
  static const auto table = detail::schema<X01ScoreData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("number", &Data::number, &Args::number),
      detail::field("dartsUsed", &Data::dartsUsed, &Args::dartsUsed),
      detail::field("remainingScoreNum", &Data::remainingScoreNum, &Args::remainingScoreNum),
      detail::field("label", &Data::label, &Args::label),
      detail::field("dartsUsedOnDouble", &Data::dartsUsedOnDouble, &Args::dartsUsedOnDouble),
      detail::field("history", &Data::history, &Args::history), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// Nothing is recalculated. If a visit of 60 with 441 remaining is copied with only `number` set to
// 100, it still says 441, so pass `remainingScoreNum` too.
X01Score X01Score::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.number, copy.number);
  detail::take(args.dartsUsed, copy.dartsUsed);
  detail::take(args.remainingScoreNum, copy.remainingScoreNum);
  detail::take(args.label, copy.label);
  detail::take(args.dartsUsedOnDouble, copy.dartsUsedOnDouble);
  detail::take(args.history, copy.history);
  return X01Score(std::move(args));
}

template class DomainValue<X01Score, X01ScoreData>;

}  // namespace qv
