#include "generate.h"

namespace tavrelo {

namespace {

// floor(scale * r) + offset, not floor(scale * r + offset): with r the largest double
// below 1 the sum rounds up to the next integer (8r + 1 gives 9), while scale * r is exact
// for the powers of two used here. scale * r is never negative, so truncation is floor.
std::int16_t draw(const UniformRandom& random, int scale, int offset) {
  return static_cast<std::int16_t>(static_cast<int>(scale * random()) + offset);
}

Cell drawFreeCell(const GameState& state, const UniformRandom& random) {
  for (;;) {
    const int x = draw(random, 8, 1);
    const int y = draw(random, 8, 1);
    if (state.ban[x][y] == kEmpty) return {x, y};
  }
}

}  // namespace

void haichi(GameState& state, std::int16_t kyu, Display& display, const UniformRandom& random) {
  state.ban = Grid{};
  state.viewsShown = false;  // the previous puzzle's views go with its board
  display.kesu();

  for (int i = 0; i < mirrorCount(kyu); ++i) {
    const Cell cell = drawFreeCell(state, random);
    const std::int16_t kind = draw(random, 2, kMirrorSlash);
    state.ban[cell.x][cell.y] = kind;
    display.cellChanged(cell.x, cell.y);
  }
  for (std::int16_t person = kPersonA; person <= kPersonE; ++person) {
    const Cell cell = drawFreeCell(state, random);
    state.ban[cell.x][cell.y] = person;
  }
  state.seikai = 0;
}

}  // namespace tavrelo
