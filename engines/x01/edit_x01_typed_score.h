#pragma once

#include <cstdint>
#include <optional>

#include "domain/x01_game.h"

namespace qv {

enum class TypedScoreAction { set, setPerDart, removeLast, removeLastPerDart, clear, clearPerDart };

struct EditX01TypedScoreParams {
  X01Game game;
  TypedScoreAction action = TypedScoreAction::set;
  std::optional<std::int64_t> number;  // for set
  std::optional<X01Score> dart;        // for setPerDart
};

// Edits the visit being typed (the total on the number pad, or the darts on the per-dart pad) of the
// participant to throw; for a team in the team's and the throwing member's entry alike. No range checks:
// the submit test judges the entry. A game without a participant to throw comes back unchanged. Stateless.
class EditX01TypedScore {
 public:
  X01Game call(const EditX01TypedScoreParams& params) const;
};

enum class CheckScoreAction { check, removeLast, clear };

struct EditX01CheckedScoresParams {
  X01Game game;
  CheckScoreAction action = CheckScoreAction::check;
};

// Edits the partial totals checked on the number pad of the participant to throw (and of a team's
// throwing member). Stateless.
class EditX01CheckedScores {
 public:
  X01Game call(const EditX01CheckedScoresParams& params) const;
};

}  // namespace qv
