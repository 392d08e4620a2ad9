/*
 * Works out which sets and legs a statistics panel offers, which of them it stands on, and which
 * record belongs to that choice. The set keys are gathered and the current set settled first,
 * because the leg keys depend on it; the level record functions then look up the record by the
 * finished choice. X01 merges the keys of all panels, while Cricket and Around the clock share
 * ownSetLegChoice, which uses one participant's keys. No state is kept here: the picks arrive as
 * SetLegSelections and are only read.
 */
#include "statistics/set_leg_choice.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>

namespace qv {
namespace {

// The whole text has to be a number: "12" gives 12, while "12a", an empty text and a value beyond
// 64 bits give nullopt.
std::optional<std::int64_t> parseKey(const std::string& key) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

template <class V>
void addKeys(const OrderedMap<std::string, V>& map, std::vector<std::string>& keys) {
  // Called once per panel on the same list, so a key that several panels share is added only the
  // first time.
  for (const auto& [key, value] : map) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
}

void orderByNumber(std::vector<std::string>& keys) {
  // Compares as numbers, so "2" comes before "10", which a text comparison would reverse. Keys
  // that are no number count as 0, come before "1" and keep their order among themselves.
  std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return parseKey(a).value_or(0) < parseKey(b).value_or(0);
  });
}

// The pick when it is offered, else the first key in `fallbackOrder`, else `none`.
template <class Key>
Key currentKey(const Key* picked, const std::vector<Key>& offered, const std::vector<Key>& fallbackOrder,
               Key none) {
  // picked is null when the user has chosen nothing. A pick of "3" with only "1" and "2" on offer
  // falls through to the first fallback key.
  if (picked && std::find(offered.begin(), offered.end(), *picked) != offered.end()) return *picked;
  return fallbackOrder.empty() ? none : fallbackOrder.front();
}

// Around-the-clock keys as numbers, in stored order.
template <class V>
std::vector<std::int64_t> atcKeys(const OrderedMap<std::string, V>& map) {
  std::vector<std::int64_t> keys;
  keys.reserve(map.size());
  // A key that is no number counts as 1, so the result can hold duplicates; ascending removes them
  // from the chips.
  for (const auto& [key, value] : map) keys.push_back(parseKey(key).value_or(1));
  return keys;
}
// The chips: the numbers ascending, each once.
std::vector<std::int64_t> ascending(std::vector<std::int64_t> keys) {
  // unique drops only equal neighbours, so the sort has to come first: 3, 1, 3 becomes 1, 3.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// Records are looked up under the key's decimal text, as the game stores them.
constexpr auto atcEntry = [](const auto& map, std::int64_t key) { return map.get(std::to_string(key)); };

// Records stored under the key itself.
constexpr auto storedEntry = [](const auto& map, const auto& key) { return map.get(key); };

// The match record, the current set's, or the current leg's of the current set; a fresh record where
// `entry` (map, key) finds none.
template <class Statistics, class Key, class Entry>
auto levelRecord(DetailedGameStatistics level, const Statistics& statistics, const SetLegChoice<Key>& choice,
                 Entry entry) {
  using Record = std::decay_t<decltype(statistics->matchStats)>;
  // entry answers a pointer, null when the key is missing. A miss leaves the switch by break and
  // ends at the fresh record below, so a choice that points at nothing stored is still valid
  // input.
  switch (level) {
    case DetailedGameStatistics::match:
      return statistics->matchStats;
    case DetailedGameStatistics::sets:
      if (const auto* record = entry(statistics->setsStats, choice.currentSet)) return *record;
      break;
    case DetailedGameStatistics::legs:
      // A leg is found in two steps, the set's map and then the leg in it; a miss in either gives
      // the fresh record.
      if (const auto* legs = entry(statistics->legsStats, choice.currentSet)) {
        if (const auto* record = entry(*legs, choice.currentLeg)) return *record;
      }
      break;
  }
  return Record();
}

}  // namespace

SetLegChoice<std::string> x01SetLegChoice(DetailedGameStatistics level,
                                          std::span<const X01StatsPanelSource> panels, const std::string& uid,
                                          const SetLegSelections<std::string>& selections) {
  // These defaults stand whenever no keys are found, and at match level, where neither key is
  // used.
  SetLegChoice<std::string> choice{.currentSet = "1", .currentLeg = "1"};
  if (level == DetailedGameStatistics::match) return choice;
  // Merges the sets of all panels, so every panel offers the same chips: sets "1", "2" in one and
  // "1", "3" in another give "1", "2", "3" in both. A participant without the chosen set gets a
  // fresh record.
  for (const auto& panel : panels) {
    if (level == DetailedGameStatistics::sets) {
      addKeys(panel.statistics->setsStats, choice.setKeys);
    } else {
      addKeys(panel.statistics->legsStats, choice.setKeys);
    }
  }
  orderByNumber(choice.setKeys);
  // The sorted chips also serve as the fallback, so without a valid pick the lowest set is
  // current.
  choice.currentSet = currentKey(selections.set(uid), choice.setKeys, choice.setKeys, std::string("1"));
  if (level == DetailedGameStatistics::sets) return choice;
  for (const auto& panel : panels) {
    // Only the legs of this panel's current set are offered, so currentSet must be final by now.
    // Panels whose participant lacks that set add nothing.
    if (const auto* legs = panel.statistics->legsStats.get(choice.currentSet)) addKeys(*legs, choice.legKeys);
  }
  orderByNumber(choice.legKeys);
  // A leg picked earlier in another set stays current if this set has it too; otherwise the lowest
  // leg takes over.
  choice.currentLeg = currentKey(selections.leg(uid), choice.legKeys, choice.legKeys, std::string("1"));
  return choice;
}

X01Statistics x01LevelRecord(DetailedGameStatistics level, const X01GameStatistics& statistics,
                             const SetLegChoice<std::string>& choice) {
  return levelRecord(level, statistics, choice, storedEntry);
}

namespace {

// A participant's own keys: the chips as `chips` orders the stored keys, the fallback the first key as
// stored. `storedLegs` gives the stored leg keys of a set.
template <class StoredLegs, class Chips>
SetLegChoice<std::int64_t> ownSetLegChoice(DetailedGameStatistics level,
                                           const std::vector<std::int64_t>& storedSets, StoredLegs storedLegs,
                                           Chips chips, const std::string& uid,
                                           const SetLegSelections<std::int64_t>& selections) {
  SetLegChoice<std::int64_t> choice{.currentSet = 1, .currentLeg = 1};
  if (level == DetailedGameStatistics::match) return choice;
  choice.setKeys = chips(storedSets);
  // The fallback is the first key as stored, not the first chip. With stored sets 3, 1 and
  // ascending chips, the chips read 1, 3 but set 3 is current until the user picks.
  choice.currentSet = currentKey(selections.set(uid), choice.setKeys, storedSets, std::int64_t{1});
  if (level == DetailedGameStatistics::sets) return choice;
  // Read after currentSet is settled, since storedLegs looks up the legs of that very set.
  const std::vector<std::int64_t> legs = storedLegs(choice.currentSet);
  choice.legKeys = chips(legs);
  choice.currentLeg = currentKey(selections.leg(uid), choice.legKeys, legs, std::int64_t{1});
  return choice;
}

template <class V>
std::vector<std::int64_t> keysOf(const OrderedMap<std::int64_t, V>& map) {
  std::vector<std::int64_t> keys;
  keys.reserve(map.size());
  // Integer keys need no parsing and are distinct already, so unlike atcKeys this cannot yield
  // duplicates.
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

}  // namespace

SetLegChoice<std::int64_t> atcSetLegChoice(DetailedGameStatistics level, const AtcGameStatistics& statistics,
                                           const std::string& uid,
                                           const SetLegSelections<std::int64_t>& selections) {
  const auto storedLegs = [&](std::int64_t set) {
    const auto* legs = atcEntry(statistics->legsStats, set);
    // A set without stored legs gives no chips, and currentLeg then falls back to 1.
    return legs ? atcKeys(*legs) : std::vector<std::int64_t>{};
  };
  // The sets level reads its keys from setsStats and the legs level from legsStats, the map the
  // record later comes from. At match level the keys are passed but not used.
  return ownSetLegChoice(
      level,
      level == DetailedGameStatistics::sets ? atcKeys(statistics->setsStats) : atcKeys(statistics->legsStats),
      storedLegs, ascending, uid, selections);
}

SetLegChoice<std::int64_t> cricketSetLegChoice(DetailedGameStatistics level,
                                               const CricketGameStatistics& statistics,
                                               const std::string& uid,
                                               const SetLegSelections<std::int64_t>& selections) {
  const auto storedLegs = [&](std::int64_t set) {
    const auto* legs = statistics->legsStats.get(set);
    return legs ? keysOf(*legs) : std::vector<std::int64_t>{};
  };
  // Cricket chips keep the stored order, so here the fallback key is also the first chip.
  const auto asStored = [](const std::vector<std::int64_t>& keys) { return keys; };
  return ownSetLegChoice(
      level,
      level == DetailedGameStatistics::sets ? keysOf(statistics->setsStats) : keysOf(statistics->legsStats),
      storedLegs, asStored, uid, selections);
}

CricketStatistics cricketLevelRecord(DetailedGameStatistics level, const CricketGameStatistics& statistics,
                                     const SetLegChoice<std::int64_t>& choice) {
  return levelRecord(level, statistics, choice, storedEntry);
}

AtcStatistics atcLevelRecord(DetailedGameStatistics level, const AtcGameStatistics& statistics,
                             const SetLegChoice<std::int64_t>& choice) {
  // The choice holds numbers while the maps are keyed by text, so atcEntry turns 3 back into "3"
  // for the lookup; storedEntry would not fit these maps.
  return levelRecord(level, statistics, choice, atcEntry);
}

}  // namespace qv
