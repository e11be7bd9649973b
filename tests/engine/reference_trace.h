#pragma once
// An independent tracer for tests: directions as indices into a table and turns as
// lookup tables, so it shares no code with the engine's arithmetic.

#include <array>
#include <cstdint>
#include <string>

#include "board.h"
#include "game_state.h"

namespace tavrelo::testing {

// Directions: 0 right, 1 up, 2 left, 3 down.
inline constexpr int kStepX[4] = {1, 0, -1, 0};
inline constexpr int kStepY[4] = {0, 1, 0, -1};
inline constexpr int kTurnSlash[4] = {1, 0, 3, 2};      // right->up, up->right, left->down, down->left
inline constexpr int kTurnBackslash[4] = {3, 2, 1, 0};  // right->down, up->left, left->up, down->right

inline int referenceView(const Grid& board, int bx, int by) {
  int dir = bx == 0 ? 0 : bx == 9 ? 2 : by == 0 ? 1 : 3;
  int x = bx + kStepX[dir];
  int y = by + kStepY[dir];
  for (int steps = 0; steps < 1000 && isInterior(x, y); ++steps) {
    const int c = board[x][y];
    if (isPerson(c)) return c;
    if (c == kMirrorSlash) dir = kTurnSlash[dir];
    if (c == kMirrorBackslash) dir = kTurnBackslash[dir];
    x += kStepX[dir];
    y += kStepY[dir];
  }
  return 0;
}

// The 32 views of a board, in border cells of an otherwise empty grid.
inline Grid referenceViews(const Grid& board) {
  Grid views{};
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y)) views[x][y] = static_cast<std::int16_t>(referenceView(board, x, y));
  return views;
}

// How many of the 32 views of `board`, traced independently, equal those of `puzzle`.
inline int referenceViewMatches(const Grid& board, const Grid& puzzle) {
  const Grid views = referenceViews(board);
  int matches = 0;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y) && views[x][y] == puzzle[x][y]) ++matches;
  return matches;
}

// Puts the persons of `persons` back on the board with their placement records, and
// types each one's shown coordinates (internal minus jiku) into rowX / rowY.
template <typename Rows>
void restorePersons(GameState& state, const Grid& persons, std::int16_t jiku, Rows& rowX, Rows& rowY) {
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y)
      if (isPerson(persons[x][y])) {
        const int k = persons[x][y] - 1;
        state.ban[x][y] = persons[x][y];
        state.ichix[k] = static_cast<std::int16_t>(x);
        state.ichiy[k] = static_cast<std::int16_t>(y);
        rowX[k] = std::to_string(x - jiku);
        rowY[k] = std::to_string(y - jiku);
      }
}

}  // namespace tavrelo::testing
