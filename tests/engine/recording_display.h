#pragma once
// A Display that records what the engine asks of the screen: the texts it would draw,
// read from the state at each notice, as the board reads them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shown_cell.h"
#include "typed_rows.h"

namespace tavrelo::testing {

class RecordingDisplay : public TypedRowsDisplay {
 public:
  explicit RecordingDisplay(const GameState& state) : state_(state) {}

  std::map<std::pair<int, int>, std::string> cellText;  // the cells drawn with a text
  std::vector<std::string> events;                      // "kesu", "stopClock" in order
  int kesuCount = 0;

  void cellChanged(int x, int y) override {
    if (const std::int16_t code = shownCode(state_, {x, y}); code != kEmpty)
      cellText[{x, y}] = moji[code];
    else
      cellText.erase({x, y});
  }
  void kesu() override {
    ++kesuCount;
    cellText.clear();
    events.push_back("kesu");
  }
  void stopClock() override { events.push_back("stopClock"); }
  std::string text(int x, int y) const {
    const auto it = cellText.find({x, y});
    return it == cellText.end() ? std::string() : it->second;
  }

 private:
  const GameState& state_;
};

}  // namespace tavrelo::testing
