/*
 * Writes an answer straight into the game state, keeping board, placement records and typed rows
 * in step.
 */
#include "typed_rows.h"

#include "text.h"

namespace tavrelo::testing {

void typeRow(GameState& state, int row, Cell cell, int jiku) {
  state.rows.at(row) = {shownCoordinate(cell.x, jiku), shownCoordinate(cell.y, jiku)};
}

// With jiku 5, internal 7 is typed as 2.
std::string shownCoordinate(int v, int jiku) { return plainDigits(toShown(v, jiku)); }

void placePerson(GameState& state, int person, Cell cell) {
  state.ban[cell.x][cell.y] = static_cast<std::int16_t>(person);
  state.ichix[person - 1] = static_cast<std::int16_t>(cell.x);
  state.ichiy[person - 1] = static_cast<std::int16_t>(cell.y);
}

// Only cells holding a person in persons are written, so mirrors and whatever else is on the board
// stay.
void restorePersons(GameState& state, const Grid& persons, int jiku) {
  for (int x = kInteriorMin; x <= kInteriorMax; ++x)
    for (int y = kInteriorMin; y <= kInteriorMax; ++y)
      if (isPerson(persons[x][y])) {
        placePerson(state, persons[x][y], {x, y});
        typeRow(state, persons[x][y] - 1, {x, y}, jiku);
      }
}

}  // namespace tavrelo::testing
