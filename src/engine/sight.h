#pragma once
// Lines of sight: the 32 views that are the clues of a puzzle.

#include <cstdint>

#include "display.h"
#include "game_state.h"

namespace tavrelo {

// Traces the line of border cell (bx, by) from interior cell (x, y) in direction
// (dx, dy). ban(bx, by) gets the person seen, or 0; with hanteinomi 0 the border
// cell's text shows that person.
void shisen(GameState& state, Display& display, std::int16_t bx, std::int16_t by,
            std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy,
            std::int16_t hanteinomi);

// Traces all 32 lines. hanteinomi 0 sets a puzzle: views shown, snapshot taken into
// mondai, persons and border codes removed from ban. hanteinomi 1 only re-traces the
// border codes of ban.
void miekata(GameState& state, Display& display, std::int16_t hanteinomi);

}  // namespace tavrelo
