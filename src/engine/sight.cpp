#include "sight.h"

namespace tavrelo {

void shisen(GameState& state, std::int16_t bx, std::int16_t by, std::int16_t x, std::int16_t y,
            std::int16_t dx, std::int16_t dy) {
  // Each step can be undone in only one way and the walk enters from outside, so it
  // never repeats a (cell, direction) state and ends within 256 steps.
  auto& seen = state.ban[bx][by];
  while (isInterior(x, y)) {
    seen = kEmpty;
    const std::int16_t c = state.ban[x][y];
    if (isPerson(c)) {
      seen = c;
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
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, 0, k, 1, k, +1, 0);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, 9, k, 8, k, -1, 0);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, k, 0, k, 1, 0, +1);
  for (std::int16_t k = 1; k <= 8; ++k) shisen(state, k, 9, k, 8, 0, -1);
  if (hanteinomi == Hanteinomi::CheckOnly) return;

  state.mondai = state.ban;
  for (auto& column : state.ban)
    for (auto& cell : column)
      if (cell <= kPersonE) cell = kEmpty;
  // The border now shows the snapshot's views, and the cells the persons left show
  // nothing (a made puzzle's persons were shown until the display was cleared).
  state.viewsShown = true;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y) || isPerson(state.mondai[x][y])) display.cellChanged(x, y);
}

}  // namespace tavrelo
