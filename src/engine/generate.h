#pragma once
// Random puzzles: mirrors shown at once, the five persons hidden.

#include <cstdint>

#include "display.h"
#include "game_state.h"
#include "random.h"

namespace tavrelo {

constexpr int mirrorCount(int kyu) { return kLevels[kyu].mirrors; }

// Lays out a new puzzle for level kyu. The order of the draws is fixed: per mirror x, y
// (again as a pair while the cell is taken), then its kind; then per person x, y.
void haichi(GameState& state, std::int16_t kyu, Display& display, const UniformRandom& random);

}  // namespace tavrelo
