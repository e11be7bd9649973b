/*
 * Finds what each border cell sees by walking a ray through the board one cell at a time, turning
 * at mirrors, until it meets a person or leaves the interior. The grid of views and the match
 * count are both built on that single walk.
 */
#include "reference_trace.h"

namespace tavrelo::testing {

namespace {

// Directions: 0 right, 1 up, 2 left, 3 down.
constexpr int kStepX[4] = {1, 0, -1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};
constexpr int kTurnSlash[4] = {1, 0, 3, 2};      // right->up, up->right, left->down, down->left
constexpr int kTurnBackslash[4] = {3, 2, 1, 0};  // right->down, up->left, left->up, down->right

}  // namespace

int referenceView(const Grid& board, int bx, int by) {
  // The side picks the inward direction: from (0, 4) the ray heads right, and a slash at (4, 4)
  // sends it up to (4, 5).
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
  return kEmpty;
}

Grid referenceViews(const Grid& board) {
  Grid views{};
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y)) views[x][y] = static_cast<std::int16_t>(referenceView(board, x, y));
  return views;
}

int referenceViewMatches(const Grid& board, const Grid& puzzle) {
  const Grid views = referenceViews(board);
  int matches = 0;
  // Two empty views count as a match too.
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y) && views[x][y] == puzzle[x][y]) ++matches;
  return matches;
}

}  // namespace tavrelo::testing
