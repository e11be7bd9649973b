#pragma once
// The rules that merge a new time into the run bests and the five best of its category,
// as one table of cases: the ranking library's test checks the rules with it, the
// results window's test what the window shows of them.

#include <array>
#include <cstdint>

namespace tavrelo::testing {

using FiveTimes = std::array<std::int16_t, 5>;
using ThreeTimes = std::array<std::int16_t, 3>;

struct MergeCase {
  const char* what;
  FiveTimes times;  // the category's five entries before
  ThreeTimes best;  // the run bests before
  std::int16_t time;
  int place;  // 0..4, or -1 when the time does not enter the list
  FiveTimes timesAfter;
  ThreeTimes bestAfter;
};

inline constexpr FiveTimes kEmptyTimes = {3600, 3600, 3600, 3600, 3600};
inline constexpr FiveTimes kListedTimes = {100, 200, 300, 400, 500};
inline constexpr ThreeTimes kNoRunBests = {3600, 3600, 3600};

inline constexpr MergeCase kMergeCases[] = {
    {"3600 enters an empty list", kEmptyTimes, kNoRunBests, 3600, 0, kEmptyTimes, kNoRunBests},
    {"3601 does not", kEmptyTimes, kNoRunBests, 3601, -1, kEmptyTimes, kNoRunBests},
    {"a tie goes above",
     kListedTimes,
     {250, 300, 400},
     300,
     2,
     {100, 200, 300, 300, 400},
     {250, 300, 300}},
    {"last place", kListedTimes, kNoRunBests, 500, 4, kListedTimes, {500, 3600, 3600}},
    {"run bests only", kListedTimes, kNoRunBests, 501, -1, kListedTimes, {501, 3600, 3600}},
    {"neither", kListedTimes, {10, 20, 30}, 501, -1, kListedTimes, {10, 20, 30}},
    {"first of all", kListedTimes, {10, 20, 30}, 5, 0, {5, 100, 200, 300, 400}, {5, 10, 20}},
    {"negative times stay ahead",
     {-5, 100, 200, 300, 400},
     {-9, 3600, 3600},
     50,
     1,
     {-5, 50, 100, 200, 300},
     {-9, 50, 3600}},
    {"a negative run best stays ahead",
     {-5, 100, 200, 300, 400},
     kNoRunBests,
     50,
     1,
     {-5, 50, 100, 200, 300},
     {50, 3600, 3600}},
};

}  // namespace tavrelo::testing
