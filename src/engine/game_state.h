#pragma once
// The state the main window owns for the whole run, and the shared variables every
// window reaches (Module1). Plain data: every test starts from a fresh value.

#include <array>
#include <cstdint>
#include <string>

#include "board.h"
#include "level.h"

namespace tavrelo {

// A coordinate row beside a tool button, as the player confirmed it (plain digits) or
// as creation mode writes it; empty until then.
struct CoordinateRow {
  std::string x, y;
};

struct GameState {
  Grid ban{};
  Grid mondai{};  // snapshot of the set puzzle, the reference of every answer check
  std::array<std::int16_t, kToolSlots> ichix{};  // cell where tool k+1 was last put; 0 = none
  std::array<std::int16_t, kToolSlots> ichiy{};
  std::int16_t seikai = 0;                       // 1 once the puzzle is solved
  std::int16_t sakuseichu = 0;                   // 1 while creation mode lasts, else 0
  std::int32_t kaisijikan = 0;                   // time of day at the last Start, whole seconds
  std::int32_t keika = 0;                        // elapsed seconds as the clock last computed them
  std::array<CoordinateRow, kToolSlots> rows{};  // row k of tool k+1; the answer check reads 0..4
  // The border shows mondai's views: from a puzzle's set-up until the board is emptied
  // for the next puzzle or for creation mode.
  bool viewsShown = false;

  bool creating() const { return sakuseichu == 1; }
};

// A results category is a level and an axis numbering: 3 levels x 2 numberings.
constexpr int kNumberingCount = 2;
constexpr int kCategoryCount = kLevelCount * kNumberingCount;
static_assert(kCategoryCount == 6, "the ranking file holds six categories");
constexpr int kRunBestPlaces = 3;
constexpr std::int16_t kNoTime = 3600;  // one hour: what an empty list place holds

// One 12-byte ranking record as stored: a 10-byte name and a signed 16-bit time.
struct Seiseki {
  std::array<unsigned char, 10> shimei{};
  std::int16_t byou = 0;
};

// The axis numbering: jiku is what an internal coordinate 1..8 loses where it meets the
// user, so the axes read 1..8 or -4..3.
constexpr std::int16_t kJikuOneToEight = 0;
constexpr std::int16_t kJikuMinusFourToThree = 5;

// How each numbering is written: on the numbering button and in the results window, on
// its menu item, and on the button when the menu chose it (the menu writes "1to8").
struct NumberingCaptions {
  const char* shown;
  const char* menuItem;
  const char* chosenByMenu;
};
inline constexpr NumberingCaptions kOneToEightCaptions{"1～8", "　1～8", "1to8"};
inline constexpr NumberingCaptions kMinusFourToThreeCaptions{"-4～3", "-4～3", "-4～3"};
constexpr const NumberingCaptions& captionsOf(std::int16_t jiku) {
  return jiku == kJikuMinusFourToThree ? kMinusFourToThreeCaptions : kOneToEightCaptions;
}

struct Module1 {
  std::int16_t kyu = 0;  // level, an index of kLevels
  std::int16_t jiku = kJikuOneToEight;
  std::int16_t sentaku = 1;
  std::int16_t nyuryokux = 0;
  std::int16_t nyuryokuy = 0;
  std::int16_t kiroku = 0;  // seconds of the puzzle just solved; 0 = none
  std::array<std::array<std::int16_t, kRunBestPlaces>, kCategoryCount> kojin = [] {
    std::array<std::array<std::int16_t, kRunBestPlaces>, kCategoryCount> a{};
    for (auto& row : a) row.fill(kNoTime);
    return a;
  }();
  Seiseki seiseki;

  bool numberedFromMinusFour() const { return jiku == kJikuMinusFourToThree; }
  // The results category: the level, plus one level count for the -4..3 numbering.
  int category() const { return kyu + (numberedFromMinusFour() ? kLevelCount : 0); }
};

}  // namespace tavrelo
