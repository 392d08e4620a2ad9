/*
 * Builds, copies and decodes Cricket darts, with one data struct serving both plain and team
 * darts. Whether playerId is set tells the two apart and picks the schema, while in a map the
 * "player_id" key picks the decoder. CricketTeamScore adds no data members, so a team dart can be
 * held as a CricketScore and recovered through from() with nothing lost.
 */
#include "domain/cricket_score.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

CricketScore::CricketScore() : CricketScore(Args{}) {}

// The score and index get no default, so a dart not yet scored stays distinct from one that scored
// 0. An empty playerId marks the dart as a plain one.
CricketScore::CricketScore(Args args)
    : DomainValue(CricketScoreData{
          .id = args.id.value_or(0),
          .number = args.number.value_or(0),
          .label = std::move(args.label).value_or(std::string()),
          .value = args.value.value_or(0),
          .score = args.score,
          .index = args.index,
          .uid = detail::valueOr(std::move(args.uid), [] { return generateUid(); }),
          .playerId = std::nullopt,
      }) {}

const auto& CricketScore::schema() {
  static const auto table = detail::schema<CricketScoreData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("number", &Data::number, &Args::number),
      detail::field("label", &Data::label, &Args::label), detail::field("value", &Data::value, &Args::value),
      detail::field("score", &Data::score, &Args::score), detail::field("index", &Data::index, &Args::index),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

CricketScore CricketScore::copyWith(Copy copy) const {
  // Copies the data directly instead of going through Args, which has no playerId: a team dart
  // would otherwise come out as a plain one.
  CricketScoreData changed = data();
  if (copy.score.isSet()) changed.score = copy.score.value();
  return CricketScore(FromData{}, std::move(changed));
}

CricketScore CricketScore::decodeNested(const Dynamic& map) {
  // This must come before the plain decoding, whose schema has no playerId field. The result is
  // returned as a CricketScore but stays a team dart, since its playerId lives in the shared data.
  if (map.find("player_id") != nullptr) return CricketTeamScore::decodeNested(map);
  return detail::decodeWith<CricketScore>(schema(), map);
}

CricketTeamScore::CricketTeamScore() : CricketTeamScore(Args{}) {}

// A missing playerId becomes an empty string, not an empty optional, so a default-built instance
// still counts as a team dart and playerId() has a value to dereference.
CricketTeamScore::CricketTeamScore(Args args)
    : CricketScore(FromData{}, CricketScoreData{
                                   .id = args.id.value_or(0),
                                   .number = args.number.value_or(0),
                                   .label = std::move(args.label).value_or(std::string()),
                                   .value = args.value.value_or(0),
                                   .score = args.score,
                                   .index = args.index,
                                   .uid = detail::valueOr(std::move(args.uid), [] { return generateUid(); }),
                                   .playerId = std::move(args.playerId).value_or(std::string()),
                               }) {}

CricketTeamScore::CricketTeamScore(const CricketScore& dart, std::string playerId)
    : CricketScore(FromData{}, [&] {
        // The uid is copied too, so the new dart shares it with the source. If the source is
        // already a team dart, its thrower is replaced.
        CricketScoreData changed = dart.data();
        changed.playerId = std::move(playerId);
        return changed;
      }()) {}

const auto& CricketTeamScore::schema() {
  // The order differs from the plain dart's: uid comes second and index precedes score. Reordering
  // the fields would change the text form.
  static const auto table = detail::schema<CricketScoreData, Args>(
      kTypeId, &detail::ensureAll<CricketScore>, detail::field("id", &Data::id, &Args::id),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("number", &Data::number, &Args::number),
      detail::field("label", &Data::label, &Args::label), detail::field("value", &Data::value, &Args::value),
      detail::field("index", &Data::index, &Args::index), detail::field("score", &Data::score, &Args::score),
      detail::field("playerId", &Data::playerId, &Args::playerId));
  return table;
}

CricketTeamScore CricketTeamScore::copyWith(Copy copy) const {
  CricketScoreData changed = data();
  if (copy.score.isSet()) changed.score = copy.score.value();
  return CricketTeamScore(FromData{}, std::move(changed));
}

std::optional<CricketTeamScore> CricketTeamScore::from(const CricketScore& dart) {
  // Refusing plain darts here keeps playerId() valid on the result, because it dereferences the
  // optional unchecked.
  if (!dart.isTeamScore()) return std::nullopt;
  return CricketTeamScore(FromData{}, dart.data());
}

CricketTeamScore CricketTeamScore::decodeNested(const Dynamic& map) {
  return detail::decodeWith<CricketTeamScore>(schema(), map);
}

CricketTeamScore CricketTeamScore::fromMap(const Dynamic& map) {
  ensureInitialized();
  return detail::wrapDecode<CricketTeamScore>(kTypeId, [&] { return decodeNested(map); });
}

CricketTeamScore CricketTeamScore::fromJson(std::string_view text) {
  return fromMap(detail::parseJsonFor(kTypeId, text));
}

void CricketTeamScore::ensureInitialized() {
  // The static makes the registration run once, even with concurrent first calls; if it throws,
  // the next call tries again.
  static const bool registered = [] {
    MapperRegistry::instance().add(kTypeId, std::type_index(typeid(CricketTeamScore)));
    schema().ensureDependencies();
    return true;
  }();
  (void)registered;
}

// After the team score's schema: its deduced type is needed here.
template <class F>
void CricketScore::visitSchema(const Data& data, F&& f) {
  // The data decides, not the static type. The two schemas have different types, so the callback
  // has to accept either.
  if (data.playerId) {
    f(CricketTeamScore::schema());
  } else {
    f(schema());
  }
}

template class DomainValue<CricketScore, CricketScoreData>;

}  // namespace qv
