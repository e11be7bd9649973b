#pragma once
// The evaluation of the player's answer: views and typed coordinates.

#include <cstdint>

#include "display.h"
#include "game_state.h"
#include "verdict.h"

namespace tavrelo {

// The verdict for v matching views (0..32) and c matching coordinates (0..5).
Verdict verdictFor(int viewMatches, int coordinateMatches);

// The time handed to the results: keika clamped into 0..32767.
std::int16_t solvedTime(std::int32_t keika);

// Why evaluate would leave everything as it is: the puzzle is solved already, or Ａ's
// row is empty; Runs when it checks.
enum class EvaluationGuard { Runs, Solved, RowEmpty };
EvaluationGuard evaluationGuard(const GameState& state);

// What a check did: stopped at its guard, or ran and reached `verdict`.
struct Evaluation {
  EvaluationGuard guard = EvaluationGuard::Runs;
  Verdict verdict{};
};

// Runs the whole check: guard, re-trace, counts and verdict; a right answer stops the
// clock and sets kiroku and seikai. Showing the verdict, and after a right one the
// results, is the window's.
Evaluation evaluate(GameState& state, Module1& shared, Display& display);

}  // namespace tavrelo
