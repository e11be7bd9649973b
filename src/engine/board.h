#pragma once
// The board of the country of mirrors.
//
// Terminology used throughout the engine:
//   interior  the 8 x 8 cells with 1 <= x, y <= 8, where persons and mirrors stand;
//   border    the 32 cells with x or y equal to 0 or 9 (corners excluded); each holds
//             the person first seen when looking into the interior from there;
//   corner    (0,0), (0,9), (9,0), (9,9): never written, never shown.
// x grows to the right, y grows upwards. The label showing cell (x, y) is bo(10x + y),
// so x = index / 10 and y = index % 10; boIndex() and cellOfIndex() are the only
// places that convert.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrelo {

constexpr int kBoardSize = 10;
constexpr int kInteriorMin = 1;
constexpr int kInteriorMax = 8;
constexpr int kPersonCount = 5;
constexpr int kToolSlots = 7;  // ichix/ichiy hold one slot for tools 1..7
// An 8 x 8 country with one ring of border cells round it, its four corners unused.
constexpr int kInteriorSide = kInteriorMax - kInteriorMin + 1;
static_assert(kInteriorSide == 8 && kBoardSize == kInteriorSide + 2);
static_assert(kInteriorSide * kInteriorSide == 64, "64 inner cells");
static_assert(4 * kInteriorSide == 32, "32 border views");

// Cell codes; the tool numbers 1..8 are the same numbers.
enum Code : std::int16_t {
  kEmpty = 0,
  kPersonA = 1,
  kPersonE = 5,
  kMirrorSlash = 6,      // "／": lower left to upper right
  kMirrorBackslash = 7,  // "＼": upper left to lower right
  kFinishTool = 8,       // "終": a tool, never a cell content
};

// Grid[x][y]
using Grid = std::array<std::array<std::int16_t, kBoardSize>, kBoardSize>;

// Display strings by cell code (UTF-8): "", Ａ..Ｅ, ／, ＼, 終.
// clang-format off
inline constexpr std::array<std::string_view, 9> moji = {
    "", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "／", "＼", "終"};
// clang-format on

constexpr bool isPerson(int code) { return code >= kPersonA && code <= kPersonE; }
constexpr bool isMirror(int code) { return code == kMirrorSlash || code == kMirrorBackslash; }

constexpr bool inInterior(int v) { return v >= kInteriorMin && v <= kInteriorMax; }
constexpr bool isInterior(int x, int y) { return inInterior(x) && inInterior(y); }
constexpr bool isCorner(int x, int y) {
  return (x == 0 || x == kBoardSize - 1) && (y == 0 || y == kBoardSize - 1);
}
constexpr bool isBorder(int x, int y) {
  return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize && !isInterior(x, y) &&
         !isCorner(x, y);
}
// A cell the board shows: inner or border, not a corner.
constexpr bool isShownCell(int x, int y) { return isInterior(x, y) || isBorder(x, y); }

// What the user sees and types for an internal coordinate 1..8: 1..8 with jiku 0,
// -4..3 with jiku 5.
constexpr int toShown(int internal, int jiku) { return internal - jiku; }

constexpr int boIndex(int x, int y) { return 10 * x + y; }
struct Cell {
  int x;
  int y;
};
constexpr Cell cellOfIndex(int index) { return {index / 10, index % 10}; }

}  // namespace tavrelo
