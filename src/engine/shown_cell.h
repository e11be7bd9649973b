#pragma once
// What a board cell shows, read from the game state alone: the board draws it, the
// screen reader's names say it and the engine's tests check it, all through this one
// function.

#include <cstdint>

#include "board.h"
#include "game_state.h"

namespace tavrelo {

// The code cell c shows, drawn as moji[code]; kEmpty for a corner. Inside, ban: the
// mirrors and the persons put (a puzzle's own persons stay in ban until its trace takes
// them away and tells of the cells they left). Along the border, the set puzzle's views
// from mondai while they are shown: ban's border is the traces' own, emptied when a
// puzzle is set and written with the player's views by the answer check.
constexpr std::int16_t shownCode(const GameState& state, Cell c) {
  if (!isShownCell(c.x, c.y)) return kEmpty;
  if (isInterior(c.x, c.y)) return state.ban[c.x][c.y];
  return state.viewsShown ? state.mondai[c.x][c.y] : std::int16_t{kEmpty};
}

}  // namespace tavrelo
