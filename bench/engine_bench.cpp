// Engine benchmarks: the check-only trace of level-2 boards, generating and setting a
// puzzle, and one whole answer check. A plain table-driven walk over the same boards
// runs beside them as the floor to compare with.
#include <benchmark/benchmark.h>

#include <vector>

#include "answer_check.h"
#include "generate.h"
#include "random.h"
#include "reference_trace.h"
#include "sight.h"

namespace tavrelo {
namespace {

class NullDisplay : public Display {
 public:
  std::array<std::string, kPersonCount> rowX{}, rowY{};
  void setCellText(int, int, std::string_view) override {}
  void kesu() override {}
  std::string coordinateText(int row, Axis axis) const override {
    return axis == Axis::X ? rowX[row] : rowY[row];
  }
  void stopClock() override {}
  void messageBox(std::string_view, int, std::string_view) override {}
  void showResults() override {}
};

// Level-2 boards with their persons in place, as the answer check sees them.
std::vector<GameState> levelTwoBoards(std::size_t count) {
  UnitRandom random(1);
  NullDisplay display;
  std::vector<GameState> boards(count);
  for (auto& state : boards) haichi(state, 2, display, [&random] { return random(); });
  return boards;
}

// The floor: a straightforward walk with a direction table.
int plainView(const Grid& board, int bx, int by) {
  static constexpr int stepX[4] = {1, 0, -1, 0}, stepY[4] = {0, 1, 0, -1};
  static constexpr int slash[4] = {1, 0, 3, 2}, backslash[4] = {3, 2, 1, 0};
  int dir = bx == 0 ? 0 : bx == 9 ? 2 : by == 0 ? 1 : 3;
  int x = bx + stepX[dir], y = by + stepY[dir];
  while (x >= 1 && x <= 8 && y >= 1 && y <= 8) {
    const int c = board[x][y];
    if (c >= 1 && c <= 5) return c;
    if (c == 6) dir = slash[dir];
    if (c == 7) dir = backslash[dir];
    x += stepX[dir];
    y += stepY[dir];
  }
  return 0;
}

void BM_PlainWalkFloor(benchmark::State& bench) {
  auto boards = levelTwoBoards(1024);
  std::size_t i = 0;
  for (auto _ : bench) {
    GameState& s = boards[i++ & 1023];
    for (int k = 1; k <= 8; ++k) {
      s.ban[0][k] = static_cast<std::int16_t>(plainView(s.ban, 0, k));
      s.ban[9][k] = static_cast<std::int16_t>(plainView(s.ban, 9, k));
      s.ban[k][0] = static_cast<std::int16_t>(plainView(s.ban, k, 0));
      s.ban[k][9] = static_cast<std::int16_t>(plainView(s.ban, k, 9));
    }
    benchmark::DoNotOptimize(s.ban);
  }
}
BENCHMARK(BM_PlainWalkFloor);

void BM_MiekataCheckOnly(benchmark::State& bench) {
  auto boards = levelTwoBoards(1024);
  NullDisplay display;
  std::size_t i = 0;
  for (auto _ : bench) {
    GameState& s = boards[i++ & 1023];
    miekata(s, display, Hanteinomi::CheckOnly);
    benchmark::DoNotOptimize(s.ban);
  }
}
BENCHMARK(BM_MiekataCheckOnly);

// Generating a level-2 puzzle, with or without setting it (tracing, snapshot).
template <bool kSetPuzzle>
void BM_Haichi(benchmark::State& bench) {
  UnitRandom random(2);
  const UniformRandom source = [&random] { return random(); };
  NullDisplay display;
  GameState state;
  for (auto _ : bench) {
    haichi(state, 2, display, source);
    if constexpr (kSetPuzzle) miekata(state, display, Hanteinomi::SetPuzzle);
    benchmark::DoNotOptimize(state);
  }
}
BENCHMARK(BM_Haichi<true>)->Name("BM_HaichiThenMiekataSet");
BENCHMARK(BM_Haichi<false>)->Name("BM_HaichiAlone");

void BM_WholeAnswerCheck(benchmark::State& bench) {
  auto boards = levelTwoBoards(1024);
  std::vector<NullDisplay> displays(boards.size());
  NullDisplay setter;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    GameState& s = boards[b];
    const Grid persons = s.ban;
    miekata(s, setter, Hanteinomi::SetPuzzle);
    testing::restorePersons(s, persons, 0, displays[b].rowX, displays[b].rowY);
  }
  Module1 shared;
  std::size_t i = 0;
  for (auto _ : bench) {
    const std::size_t b = i++ & 1023;
    boards[b].seikai = 0;
    evaluate(boards[b], shared, displays[b]);
    benchmark::DoNotOptimize(shared.kiroku);
  }
}
BENCHMARK(BM_WholeAnswerCheck);

}  // namespace
}  // namespace tavrelo

BENCHMARK_MAIN();
