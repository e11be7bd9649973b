// Engine benchmarks: the check-only trace of level-2 boards, generating and setting a
// puzzle, and one whole answer check. The tests' independent tracer, a plain
// table-driven walk, runs over the same boards as the floor to compare with.
#include <benchmark/benchmark.h>

#include <vector>

#include "answer_check.h"
#include "generate.h"
#include "random.h"
#include "reference_trace.h"
#include "sight.h"
#include "typed_rows.h"

namespace tavrelo {
namespace {

using testing::TypedRowsDisplay;

// Level-2 boards with their persons in place, as the answer check sees them.
std::vector<GameState> levelTwoBoards(std::size_t count) {
  UnitRandom random(1);
  TypedRowsDisplay display;
  std::vector<GameState> boards(count);
  for (auto& state : boards) haichi(state, 2, display, [&random] { return random(); });
  return boards;
}

void BM_PlainWalkFloor(benchmark::State& bench) {
  auto boards = levelTwoBoards(1024);
  std::size_t i = 0;
  for (auto _ : bench) {
    GameState& s = boards[i++ & 1023];
    for (int k = 1; k <= 8; ++k) {
      s.ban[0][k] = static_cast<std::int16_t>(testing::referenceView(s.ban, 0, k));
      s.ban[9][k] = static_cast<std::int16_t>(testing::referenceView(s.ban, 9, k));
      s.ban[k][0] = static_cast<std::int16_t>(testing::referenceView(s.ban, k, 0));
      s.ban[k][9] = static_cast<std::int16_t>(testing::referenceView(s.ban, k, 9));
    }
    benchmark::DoNotOptimize(s.ban);
  }
}
BENCHMARK(BM_PlainWalkFloor);

void BM_MiekataCheckOnly(benchmark::State& bench) {
  auto boards = levelTwoBoards(1024);
  TypedRowsDisplay display;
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
  TypedRowsDisplay display;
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
  TypedRowsDisplay display;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    GameState& s = boards[b];
    const Grid persons = s.ban;
    miekata(s, display, Hanteinomi::SetPuzzle);
    testing::restorePersons(s, persons, kJikuOneToEight);
  }
  Module1 shared;
  std::size_t i = 0;
  for (auto _ : bench) {
    const std::size_t b = i++ & 1023;
    boards[b].seikai = 0;
    evaluate(boards[b], shared, display);
    benchmark::DoNotOptimize(shared.kiroku);
  }
}
BENCHMARK(BM_WholeAnswerCheck);

}  // namespace
}  // namespace tavrelo

BENCHMARK_MAIN();
