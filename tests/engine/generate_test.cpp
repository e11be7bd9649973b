/*
 * Checks haichi, which clears the board and lays mirrors and then the five persons on free cells,
 * using a random source handed in as a callable. A scripted source pins down the order and meaning
 * of each draw; a seeded one checks the counts at every level and the state that must stay
 * untouched. The last test covers the range of the source itself.
 */
#include "generate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "random.h"
#include "recording_display.h"

namespace tavrelo {
namespace {

using testing::RecordingDisplay;

// The largest double a source in [0, 1) can give; it must still land on coordinate 8, not 9.
const double kJustBelowOne = std::nextafter(1.0, 0.0);

// Hands out a fixed list of numbers and fails the test if more are drawn.
struct ScriptedRandom {
  std::deque<double> values;
  double operator()() {
    // ADD_FAILURE lets the test run on, so a number must be returned without calling front() on an
    // empty deque.
    if (values.empty()) {
      ADD_FAILURE() << "more draws than scripted";
      return 0.0;
    }
    const double r = values.front();
    values.pop_front();
    return r;
  }
};

TEST(Generate, DrawsInTheFixedOrder) {
  // Shared, so that copies of the lambda draw from one list and the check for leftovers below sees
  // what they used.
  auto random = std::make_shared<ScriptedRandom>();
  // A draw r gives the coordinate 1 + floor(8r), x before y: 0.25 gives 3 and 0.999 gives 8. A
  // mirror's kind is drawn only after a free cell is found, so a rejected pair uses two numbers,
  // not three.
  random->values = {
      0.0,           0.0,   0.0,            // mirror 1 at (1,1), kind 6
      0.0,           0.0,                   // mirror 2: (1,1) taken, drawn again as a pair
      kJustBelowOne, 0.5,   kJustBelowOne,  //   at (8,5), kind 7
      0.25,          0.999, 0.49,           // mirror 3 at (3,8), kind 6
      0.125,         0.125,                 // Ａ at (2,2)
      kJustBelowOne, 0.5,                   // Ｂ: (8,5) holds a mirror, drawn again
      0.125,         0.125,                 //   (2,2) holds Ａ, drawn again
      0.5,           0.5,                   //   at (5,5)
      0.0,           0.125,                 // Ｃ at (1,2)
      0.75,          0.0,                   // Ｄ at (7,1)
      0.875,         0.875,                 // Ｅ at (8,8)
  };
  GameState state;
  state.seikai = 1;
  RecordingDisplay display{state};
  haichi(state, 0, display, [random] { return (*random)(); });

  EXPECT_TRUE(random->values.empty()) << "fewer draws than scripted";
  Grid expected{};
  expected[1][1] = kMirrorSlash;
  expected[8][5] = kMirrorBackslash;
  expected[3][8] = kMirrorSlash;
  expected[2][2] = 1;
  expected[5][5] = 2;
  expected[1][2] = 3;
  expected[7][1] = 4;
  expected[8][8] = 5;
  EXPECT_EQ(state.ban, expected);
  EXPECT_EQ(state.seikai, 0);
  const std::map<std::pair<int, int>, std::string> shown = {
      {{1, 1}, "／"}, {{8, 5}, "＼"}, {{3, 8}, "／"}};
  EXPECT_EQ(display.cellText, shown) << "only the mirrors are shown";
  // The recorder's kesu empties cellText, so the wipe has to come before the mirrors are drawn.
  EXPECT_EQ(display.events.front(), "kesu");
}

TEST(Generate, CountsPerLevelAndUntouchedState) {
  UnitRandom random(99);
  for (std::int16_t kyu = 0; kyu < kLevelCount; ++kyu) {
    for (int round = 0; round < 200; ++round) {
      GameState state;
      state.ban[0][0] = 7;  // leftovers of an earlier game are cleared
      state.ban[4][0] = 3;
      // Marks in the snapshot and the placement records, which haichi must leave alone.
      state.mondai[0][3] = 2;
      state.ichix[0] = 4;
      RecordingDisplay display{state};
      haichi(state, kyu, display, [&random] { return random(); });

      int mirrors = 0;
      std::array<int, 6> persons{};
      for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
          const int c = state.ban[x][y];
          if (!isInterior(x, y)) {
            ASSERT_EQ(c, 0);
          } else if (isMirror(c)) {
            ++mirrors;
          } else if (isPerson(c)) {
            ++persons[c];
          }
        }
      ASSERT_EQ(mirrors, mirrorCount(kyu));
      for (int p = 1; p <= 5; ++p) ASSERT_EQ(persons[p], 1) << "person " << p;
      ASSERT_EQ(display.kesuCount, 1);
      // As many texts as mirrors: a person drawn by mistake would give the puzzle away and raise
      // this count.
      ASSERT_EQ(display.cellText.size(), static_cast<std::size_t>(mirrorCount(kyu)));
      ASSERT_EQ(state.mondai[0][3], 2);
      ASSERT_EQ(state.ichix[0], 4);
    }
  }
  EXPECT_EQ(mirrorCount(0), 3);
  EXPECT_EQ(mirrorCount(1), 8);
  EXPECT_EQ(mirrorCount(2), 13);
}

TEST(Generate, ProductionSourceStaysBelowOne) {
  // The largest input is the risky one: 2^64 - 1 rounds up to 2^64 as a double, and dividing that
  // by 2^64 would give 1.0 and so coordinate 9, on the border.
  EXPECT_LT(UnitRandom::toUnit(~std::uint64_t{0}), 1.0);
  EXPECT_EQ(UnitRandom::toUnit(0), 0.0);
}

}  // namespace
}  // namespace tavrelo
