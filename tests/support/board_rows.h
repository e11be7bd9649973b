#pragma once
// Boards written as eight rows of text, the top row (y = 8) first, one character per
// cell from x = 1: '.' empty, 'A'..'E' persons, '/' and '\' mirrors.

#include <array>

#include "board.h"

namespace tavrelo::testing {

using BoardRows = std::array<const char*, 8>;

Grid boardFromRows(const BoardRows& rows);

// The 64 inner cells in the order the rows are written: top row first, left to right.
const std::array<Cell, 64>& readingOrder();

}  // namespace tavrelo::testing
