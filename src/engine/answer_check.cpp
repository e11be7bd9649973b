/*
 * Judges an answer by comparing the player's board with the stored puzzle. evaluate asks
 * evaluationGuard first, lets miekata rewrite the border of ban, and only then counts matches.
 * verdictFor turns the two counts into an outcome, and a solved one sets seikai, which blocks
 * later checks.
 */
#include "answer_check.h"

#include <algorithm>

#include "sight.h"
#include "text.h"

namespace tavrelo {

namespace {

constexpr int kBorderCells = 32;

// Inner cells stay out of the count because mondai also holds the puzzle's persons there.
int countViewMatches(const GameState& state) {
  int matches = 0;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y) && state.mondai[x][y] == state.ban[x][y]) ++matches;
  return matches;
}

int countCoordinateMatches(const GameState& state, const Module1& shared) {
  int matches = 0;
  for (int k = 0; k < kPersonCount; ++k) {
    // Adding jiku turns a shown number back into a cell index: -4 with jiku 5 gives 1.
    const double x = readNumber(state.rows[k].x) + shared.jiku;
    const double y = readNumber(state.rows[k].y) + shared.jiku;
    if (x == state.ichix[k] && y == state.ichiy[k]) ++matches;
  }
  return matches;
}

}  // namespace

// For example, 30 views and 5 coordinates give ViewsWrong with 2 wrong views.
Verdict verdictFor(int viewMatches, int coordinateMatches) {
  const int wrongViews = kBorderCells - viewMatches;
  const int wrongCoordinates = kPersonCount - coordinateMatches;
  using enum Verdict::Outcome;
  const Verdict::Outcome outcome = wrongViews == 0
                                       ? (wrongCoordinates == 0 ? Solved : CoordinatesWrong)
                                       : (wrongCoordinates == 0 ? ViewsWrong : BothWrong);
  return {outcome, wrongCoordinates, wrongViews};
}

std::int16_t solvedTime(std::int32_t keika) {
  // Clamping comes before the cast, so 40000 becomes 32767 instead of wrapping to a negative time.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(keika, 0, INT16_MAX));
}

EvaluationGuard evaluationGuard(const GameState& state) {
  if (state.seikai == 1) return EvaluationGuard::Solved;
  if (state.rows[0].x.empty()) return EvaluationGuard::RowEmpty;
  return EvaluationGuard::Runs;
}

Evaluation evaluate(GameState& state, Module1& shared, Display& display) {
  if (const EvaluationGuard guard = evaluationGuard(state); guard != EvaluationGuard::Runs)
    return {guard, {}};

  // CheckOnly returns before the snapshot step, so mondai and the persons in ban survive the
  // check.
  miekata(state, display, Hanteinomi::CheckOnly);
  const Verdict verdict =
      verdictFor(countViewMatches(state), countCoordinateMatches(state, shared));
  if (verdict.solved()) {
    // The clock stops before the verdict is shown, so the time shown and the time
    // handed on agree.
    display.stopClock();
    shared.kiroku = solvedTime(state.keika);
    state.seikai = 1;
  }
  return {EvaluationGuard::Runs, verdict};
}

}  // namespace tavrelo
