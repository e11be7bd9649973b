#pragma once
// The player's answer without a window: persons put on the board with their placement
// records, and the coordinate rows they would type.

#include <array>
#include <functional>
#include <string>

#include "display.h"
#include "game_state.h"

namespace tavrelo::testing {

// A Display that shows nothing and reads the coordinate rows from rowX / rowY: the
// base of the tests' display fakes and the benchmark's.
class TypedRowsDisplay : public Display {
 public:
  std::array<std::string, kPersonCount> rowX{}, rowY{};

  void setCellText(int, int, std::string_view) override {}
  void kesu() override {}
  std::string coordinateText(int row, Axis axis) const override {
    return axis == Axis::X ? rowX.at(row) : rowY.at(row);
  }
  void stopClock() override {}
  void messageBox(std::string_view, int, std::string_view) override {}
  void showResults() override {}

  // Types the shown coordinates of `cell` (internal minus jiku) into row `row`.
  void type(int row, Cell cell, int jiku);
};

// What the player types for an internal coordinate: plain digits of v - jiku.
std::string shownCoordinate(int v, int jiku);

// Puts person `person` (1..5) on `cell` with its placement record.
void placePerson(GameState& state, int person, Cell cell);

// Puts every person of `persons` back on the board with its placement record, and hands
// its row (0..4) and shown coordinates to `type`.
using TypeRow = std::function<void(int row, const std::string& x, const std::string& y)>;
void restorePersons(GameState& state, const Grid& persons, int jiku, const TypeRow& type);
void restorePersons(GameState& state, const Grid& persons, int jiku, TypedRowsDisplay& display);

}  // namespace tavrelo::testing
