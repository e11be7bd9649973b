#pragma once
// Lines of sight: the 32 views that are the clues of a puzzle.

#include <cstdint>

#include "display.h"
#include "game_state.h"

namespace tavrelo {

// What a trace is for (hanteinomi, "judging only"): the values are the flag's own.
enum class Hanteinomi : std::int16_t {
  // Sets a puzzle: views shown, snapshot taken into mondai, persons and border codes
  // removed from ban.
  SetPuzzle = 0,
  // Only re-traces the border codes of ban, for the answer check.
  CheckOnly = 1,
};

// Traces the line of border cell (bx, by) from interior cell (x, y) in direction
// (dx, dy). ban(bx, by) gets the person seen, or 0; the display hears of the views only
// once a puzzle's snapshot holds them (miekata).
void shisen(GameState& state, std::int16_t bx, std::int16_t by, std::int16_t x, std::int16_t y,
            std::int16_t dx, std::int16_t dy);

// Traces all 32 lines.
void miekata(GameState& state, Display& display, Hanteinomi hanteinomi);

}  // namespace tavrelo
