// Where the five persons of a puzzle stand: the engine lays out the puzzle of a level
// from the program's random source seeded as the main window seeds it, and this prints
// each person's cell, Ａ to Ｅ, one "x y" a line. The browser checks make a game's seed
// known by the page's clock, and solve it with this.
//   web_puzzle_answer MILLISECONDS-SINCE-MIDNIGHT LEVEL
#include <cstdio>
#include <cstdlib>

#include "display.h"
#include "game_state.h"
#include "generate.h"
#include "random.h"

namespace {

class NoDisplay : public tavrelo::Display {
 public:
  void cellChanged(int, int) override {}
  void kesu() override {}
  void stopClock() override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MILLISECONDS-SINCE-MIDNIGHT LEVEL\n", argv[0]);
    return 2;
  }
  tavrelo::UnitRandom random(std::strtoull(argv[1], nullptr, 10));
  tavrelo::GameState state;
  NoDisplay display;
  haichi(state, static_cast<std::int16_t>(std::atoi(argv[2])), display, [&] { return random(); });
  for (int person = tavrelo::kPersonA; person <= tavrelo::kPersonE; ++person)
    for (int x = 1; x <= 8; ++x)
      for (int y = 1; y <= 8; ++y)
        if (state.ban[x][y] == person) std::printf("%d %d\n", x, y);
  return 0;
}
