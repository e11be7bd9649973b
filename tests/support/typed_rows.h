#pragma once
// The player's answer without a window: persons put on the board with their placement
// records, and the coordinate rows they would type.

#include <array>
#include <functional>
#include <string>

#include "display.h"
#include "game_state.h"

namespace tavrelo::testing {

// A Display that shows nothing: the base of the tests' display fakes and the benchmark's.
class TypedRowsDisplay : public Display {
 public:
  void cellChanged(int, int) override {}
  void kesu() override {}
  void stopClock() override {}
};

// Types the shown coordinates of `cell` (internal minus jiku) into row `row`.
void typeRow(GameState& state, int row, Cell cell, int jiku);

// What the player types for an internal coordinate: plain digits of v - jiku.
std::string shownCoordinate(int v, int jiku);

// Puts person `person` (1..5) on `cell` with its placement record.
void placePerson(GameState& state, int person, Cell cell);

// Puts every person of `persons` back on the board with its placement record, and types
// its shown coordinates into its row (0..4).
void restorePersons(GameState& state, const Grid& persons, int jiku);

}  // namespace tavrelo::testing
