#include "typed_rows.h"

#include "text.h"

namespace tavrelo::testing {

void TypedRowsDisplay::type(int row, Cell cell, int jiku) {
  rowX.at(row) = shownCoordinate(cell.x, jiku);
  rowY.at(row) = shownCoordinate(cell.y, jiku);
}

std::string shownCoordinate(int v, int jiku) { return plainDigits(v - jiku); }

void placePerson(GameState& state, int person, Cell cell) {
  state.ban[cell.x][cell.y] = static_cast<std::int16_t>(person);
  state.ichix[person - 1] = static_cast<std::int16_t>(cell.x);
  state.ichiy[person - 1] = static_cast<std::int16_t>(cell.y);
}

void restorePersons(GameState& state, const Grid& persons, int jiku, const TypeRow& type) {
  for (int x = kInteriorMin; x <= kInteriorMax; ++x)
    for (int y = kInteriorMin; y <= kInteriorMax; ++y)
      if (isPerson(persons[x][y])) {
        placePerson(state, persons[x][y], {x, y});
        type(persons[x][y] - 1, shownCoordinate(x, jiku), shownCoordinate(y, jiku));
      }
}

void restorePersons(GameState& state, const Grid& persons, int jiku, TypedRowsDisplay& display) {
  restorePersons(state, persons, jiku,
                 [&display](int row, const std::string& x, const std::string& y) {
                   display.rowX.at(row) = x;
                   display.rowY.at(row) = y;
                 });
}

}  // namespace tavrelo::testing
