#include "sight.h"

namespace tavrelo {

void shisen(GameState& state, Display& display, std::int16_t bx, std::int16_t by, std::int16_t x,
            std::int16_t y, std::int16_t dx, std::int16_t dy, Hanteinomi hanteinomi) {
  // Each step can be undone in only one way and the walk enters from outside, so it
  // never repeats a (cell, direction) state and ends within 256 steps.
  auto& seen = state.ban[bx][by];
  while (isInterior(x, y)) {
    seen = kEmpty;
    const std::int16_t c = state.ban[x][y];
    if (isPerson(c)) {
      seen = c;
      if (hanteinomi == Hanteinomi::SetPuzzle) display.showCell(bx, by, c);
      return;
    }
    // The turn is taken before the step, so the line leaves a mirror in its new direction.
    if (c == kMirrorSlash) {
      const std::int16_t t = dx;
      dx = dy;
      dy = t;
    } else if (c == kMirrorBackslash) {
      const std::int16_t t = dx;
      dx = static_cast<std::int16_t>(-dy);
      dy = static_cast<std::int16_t>(-t);
    }
    x = static_cast<std::int16_t>(x + dx);
    y = static_cast<std::int16_t>(y + dy);
  }
}

void miekata(GameState& state, Display& display, Hanteinomi hanteinomi) {
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, display, 0, k, 1, k, +1, 0, hanteinomi);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, display, 9, k, 8, k, -1, 0, hanteinomi);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, display, k, 0, k, 1, 0, +1, hanteinomi);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, display, k, 9, k, 8, 0, -1, hanteinomi);
  if (hanteinomi == Hanteinomi::CheckOnly) return;

  state.mondai = state.ban;
  for (auto& column : state.ban)
    for (auto& cell : column)
      if (cell <= kPersonE) cell = kEmpty;
}

}  // namespace tavrelo
