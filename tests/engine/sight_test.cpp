/*
 * Checks miekata, which follows a line inward from each of the 32 border cells, turning at
 * mirrors, and writes the first person met, or 0, into that border cell of ban. With CheckOnly the
 * result stays there; with SetPuzzle it goes into the snapshot mondai and onto the display, and
 * ban keeps just its mirrors. Expected views are worked out by hand for small boards and come from
 * the reference tracer for the others.
 */
#include "sight.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "board_rows.h"
#include "recording_display.h"
#include "reference_trace.h"

namespace tavrelo {
namespace {

using testing::boardFromRows;
using testing::RecordingDisplay;

// Cells that see nobody are left out, so comparing two of these maps also proves that every
// unlisted border cell is 0, and a failure prints a short list.
std::map<std::pair<int, int>, int> nonZeroBorder(const Grid& g) {
  std::map<std::pair<int, int>, int> seen;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isBorder(x, y) && g[x][y] != 0) seen[{x, y}] = g[x][y];
  return seen;
}

TEST(Sight, WorkedExampleSeesCFromFourBorderCells) {
  GameState state;
  // The line from (0,2) runs right, turns up at this mirror and meets C at (3,6); the other three
  // cells see C straight along its row or column. The line from (9,2) turns down here instead and
  // leaves at (3,0) with nothing seen.
  state.ban[3][2] = kMirrorSlash;
  state.ban[3][6] = 3;
  RecordingDisplay display{state};
  miekata(state, display, Hanteinomi::CheckOnly);

  const std::map<std::pair<int, int>, int> expected = {
      {{0, 2}, 3}, {{0, 6}, 3}, {{9, 6}, 3}, {{3, 9}, 3}};
  EXPECT_EQ(nonZeroBorder(state.ban), expected);
  EXPECT_TRUE(display.cellText.empty()) << "a check-only trace must not write the display";
}

struct TraceCase {
  const char* name;
  // Written from y = 8 down to y = 1, so the last string is the bottom row and its first character
  // is cell (1,1).
  testing::BoardRows rows;
  std::map<std::pair<int, int>, int> views;  // every border cell not listed sees nobody
};

class SightCases : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SightCases, ViewsMatch) {
  GameState state;
  state.ban = boardFromRows(GetParam().rows);
  RecordingDisplay display{state};
  miekata(state, display, Hanteinomi::CheckOnly);
  EXPECT_EQ(nonZeroBorder(state.ban), GetParam().views);
}

// The last argument names each test after its case; GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, SightCases,
    ::testing::Values(
        // A next to the left border is seen at once; from the right it hides behind B.
        TraceCase{"NextToBorderAndHidden",
                  {"........", "........", "........", "........", "........", "........",
                   "........", "AB......"},
                  {{{0, 1}, 1}, {{9, 1}, 2}, {{1, 0}, 1}, {{1, 9}, 1}, {{2, 0}, 2}, {{2, 9}, 2}}},
        // From (0,2): right to the slash at (4,2), up, left at (4,5), down at (2,5) across
        // its own path, right at (2,1), up into the slash at (4,2) from its other side,
        // right again, and D at (7,2).
        TraceCase{"CrossesItselfAndMeetsAMirrorFromBothSides",
                  {"........", "........", "........", "./.\\....", "........", "........",
                   ".../..D.", ".\\./...."},
                  {{{0, 2}, 4}, {{9, 2}, 4}, {{7, 0}, 4}, {{7, 9}, 4}}},
        // The line of (0,1) turns up at the slash and leaves at (1,9) seeing nobody, and
        // (1,9) keeps what its own line sees; (1,0) is turned right towards E.
        TraceCase{"LeavesByAnotherSide",
                  {"........", "........", "........", "........", "........", "........",
                   "........", "/......E"},
                  {{{9, 1}, 5}, {{8, 0}, 5}, {{8, 9}, 5}, {{1, 0}, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines can be traced backwards through mirrors, so one that enters from the border can never be
// caught in a loop: it has to leave again, here with 0 as its view.
TEST(Sight, BoardFullOfMirrorsEndsWithNobodySeen) {
  std::mt19937 gen(7);
  for (int round = 0; round < 50; ++round) {
    GameState state;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        state.ban[x][y] = static_cast<std::int16_t>(gen() % 2 ? kMirrorSlash : kMirrorBackslash);
    RecordingDisplay display{state};
    miekata(state, display, Hanteinomi::CheckOnly);
    EXPECT_TRUE(nonZeroBorder(state.ban).empty());
  }
}

TEST(Sight, SettingAPuzzleSnapshotsShowsViewsAndRemovesPersons) {
  GameState state;
  state.ban = boardFromRows({"....\\...", "........", "..C.....", "......./", "........",
                             ".A......", "....../.", "B......E"});
  // The trace changes ban, so both the board and the expected views are taken beforehand.
  const Grid before = state.ban;
  const Grid views = testing::referenceViews(before);
  RecordingDisplay display{state};
  miekata(state, display, Hanteinomi::SetPuzzle);

  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      if (isInterior(x, y)) {
        EXPECT_EQ(state.mondai[x][y], before[x][y]);
        // Mirrors stay for the player to see; persons survive only in the snapshot.
        EXPECT_EQ(state.ban[x][y], isMirror(before[x][y]) ? before[x][y] : 0);
      } else {
        EXPECT_EQ(state.mondai[x][y], views[x][y]);
        // The views have moved to the snapshot, and the border of ban is left empty.
        EXPECT_EQ(state.ban[x][y], 0);
        EXPECT_EQ(display.text(x, y), moji[views[x][y]]);
      }
    }
  // Mirrors have no text here either: haichi draws them when it lays them, and this board was
  // filled directly.
  for (int x = 1; x <= 8; ++x)
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(display.text(x, y), "") << "persons stay hidden";
}

TEST(Sight, CheckOnlyLeavesSnapshotAndPersons) {
  GameState state;
  state.ban = boardFromRows({"........", "........", "..C.....", "........", "...../..", "........",
                             "........", "A......."});
  state.mondai[0][5] = 4;  // a snapshot that the check must not touch
  RecordingDisplay display{state};
  miekata(state, display, Hanteinomi::CheckOnly);
  EXPECT_EQ(state.mondai[0][5], 4);
  EXPECT_EQ(state.ban[1][1], 1);
  EXPECT_EQ(state.ban[3][6], 3);
  EXPECT_EQ(state.ban[6][4], kMirrorSlash);
  // The view of A from the left border shows that the trace did run, so the untouched values above
  // mean something.
  EXPECT_EQ(state.ban[0][1], 1);
  EXPECT_TRUE(display.cellText.empty());
  // Corners lie beside no interior row or column, so no line starts there and they must stay 0.
  for (const auto& corner : {std::pair{0, 0}, {0, 9}, {9, 0}, {9, 9}})
    EXPECT_EQ(state.ban[corner.first][corner.second], 0);
}

TEST(Sight, AgreesWithIndependentTraceOnRandomBoards) {
  std::mt19937 gen(2026);
  for (int round = 0; round < 2000; ++round) {
    GameState state;
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y) {
        // Two of the eight values give a mirror, about 16 on a board. The sum relies on the
        // backslash code coming directly after the slash code.
        const unsigned r = gen() % 8;
        state.ban[x][y] = static_cast<std::int16_t>(r < 2 ? kMirrorSlash + r : 0);
      }
    // A person may replace a mirror or an earlier person, so some boards hold fewer than five; the
    // tracers must agree on those too.
    for (std::int16_t p = 1; p <= 5; ++p) state.ban[1 + gen() % 8][1 + gen() % 8] = p;
    const Grid expected = testing::referenceViews(state.ban);
    RecordingDisplay display{state};
    miekata(state, display, Hanteinomi::CheckOnly);
    // Stops at the first board that differs; with the fixed seed, the same round fails again on a
    // rerun.
    ASSERT_EQ(nonZeroBorder(state.ban), nonZeroBorder(expected)) << "round " << round;
  }
}

}  // namespace
}  // namespace tavrelo
