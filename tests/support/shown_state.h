#pragma once
// Puts into the game state what a cell is to show, where the board reads it: ban inside,
// the shown views along the border. A test then tells the board to draw it.

#include <cstdint>

#include "board.h"
#include "game_state.h"

namespace tavrelo::testing {

inline void setShown(GameState& state, Cell c, std::int16_t code) {
  if (isInterior(c.x, c.y)) {
    state.ban[c.x][c.y] = code;
    return;
  }
  state.mondai[c.x][c.y] = code;
  state.viewsShown = true;
}

}  // namespace tavrelo::testing
