/*
 * Turns eight strings into a Grid by walking one fixed list of inner cells; border cells stay
 * zero, and characters without a code read as empty.
 */
#include "board_rows.h"

namespace tavrelo::testing {

namespace {

std::int16_t codeOf(char c) {
  if (c >= 'A' && c <= 'E') return static_cast<std::int16_t>(kPersonA + (c - 'A'));
  if (c == '/') return kMirrorSlash;
  if (c == '\\') return kMirrorBackslash;
  return kEmpty;
}

}  // namespace

const std::array<Cell, 64>& readingOrder() {
  static const std::array<Cell, 64> cells = [] {
    std::array<Cell, 64> order{};
    // For i = 10, column 2 and row 1 give x = 3, y = 7.
    for (int i = 0; i < 64; ++i) order[i] = {kInteriorMin + i % 8, kInteriorMax - i / 8};
    return order;
  }();
  return cells;
}

Grid boardFromRows(const BoardRows& rows) {
  Grid grid{};
  for (int i = 0; i < 64; ++i) {
    const Cell c = readingOrder()[i];
    grid[c.x][c.y] = codeOf(rows[i / 8][i % 8]);
  }
  return grid;
}

}  // namespace tavrelo::testing
