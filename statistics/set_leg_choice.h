#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "domain/atc_statistics.h"
#include "domain/cricket_statistics.h"
#include "domain/x01_game_statistics.h"
#include "statistics/stats_enums.h"

namespace qv {

// What one participant's panel offers on a level of a match statistics page, and which set and leg it
// shows. On the match level nothing is offered; on the sets level only sets.
template <class Key>
struct SetLegChoice {
  std::vector<Key> setKeys;
  Key currentSet{};
  std::vector<Key> legKeys;
  Key currentLeg{};
  friend bool operator==(const SetLegChoice&, const SetLegChoice&) = default;
};

// The sets and legs the user picked on one level view, per participant uid. A participant without an
// entry has picked nothing and sees the defaults. Immutable: choosing returns a new value.
template <class Key>
class SetLegSelections {
 public:
  const Key* set(const std::string& uid) const { return find(sets_, uid); }
  const Key* leg(const std::string& uid) const { return find(legs_, uid); }

  // On the legs level a new set also forgets the chosen leg, so the first leg of that set is shown.
  SetLegSelections chooseSet(const std::string& uid, Key key, DetailedGameStatistics level) const {
    SetLegSelections next = *this;
    next.sets_[uid] = std::move(key);
    if (level == DetailedGameStatistics::legs) next.legs_.erase(uid);
    return next;
  }
  SetLegSelections chooseLeg(const std::string& uid, Key key) const {
    SetLegSelections next = *this;
    next.legs_[uid] = std::move(key);
    return next;
  }

 private:
  static const Key* find(const std::map<std::string, Key>& map, const std::string& uid) {
    const auto it = map.find(uid);
    return it == map.end() ? nullptr : &it->second;
  }
  std::map<std::string, Key> sets_;
  std::map<std::string, Key> legs_;
};

// One panel of an X01 match statistics level: the participant's uid and statistics.
struct X01StatsPanelSource {
  std::string uid;
  X01GameStatistics statistics;
};

// X01 offers the union of the keys of every panel of the level view, ordered by number (a key that is
// not a number counts as 0); the current key is the participant's pick when offered, else the first
// key, else "1". `uid` names the panel among `panels`.
SetLegChoice<std::string> x01SetLegChoice(DetailedGameStatistics level,
                                          std::span<const X01StatsPanelSource> panels, const std::string& uid,
                                          const SetLegSelections<std::string>& selections);

// The record a panel shows: the match, the current set, or the current leg of the current set; a fresh
// record (counters 0, figures empty) where none is stored.
X01Statistics x01LevelRecord(DetailedGameStatistics level, const X01GameStatistics& statistics,
                             const SetLegChoice<std::string>& choice);

// Around the clock offers only the participant's own keys, read as numbers (a key that is not a number
// reads as 1), in ascending order; the current key is the pick when offered, else the first key as
// stored, else 1.
SetLegChoice<std::int64_t> atcSetLegChoice(DetailedGameStatistics level, const AtcGameStatistics& statistics,
                                           const std::string& uid,
                                           const SetLegSelections<std::int64_t>& selections);

AtcStatistics atcLevelRecord(DetailedGameStatistics level, const AtcGameStatistics& statistics,
                             const SetLegChoice<std::int64_t>& choice);

// Cricket offers the participant's own keys in stored order; the current key is the pick when offered,
// else the first key, else 1.
SetLegChoice<std::int64_t> cricketSetLegChoice(DetailedGameStatistics level,
                                               const CricketGameStatistics& statistics,
                                               const std::string& uid,
                                               const SetLegSelections<std::int64_t>& selections);

// The record a panel shows; an empty record where none is stored.
CricketStatistics cricketLevelRecord(DetailedGameStatistics level, const CricketGameStatistics& statistics,
                                     const SetLegChoice<std::int64_t>& choice);

}  // namespace qv
