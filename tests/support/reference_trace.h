#pragma once
// An independent tracer for the tests and the benchmark: directions as indices into a
// table and turns as lookup tables, so it shares no code with the engine's arithmetic.

#include "board.h"

namespace tavrelo::testing {

// Who is first seen from border cell (bx, by) on `board`, or 0.
int referenceView(const Grid& board, int bx, int by);

// The 32 views of a board, in border cells of an otherwise empty grid.
Grid referenceViews(const Grid& board);

// How many of the 32 views of `board`, traced independently, equal those of `puzzle`.
int referenceViewMatches(const Grid& board, const Grid& puzzle);

}  // namespace tavrelo::testing
