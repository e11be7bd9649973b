/*
 * Stands in for the screen by storing calls in plain containers that tests read directly. cellText
 * holds what is on screen now, since kesu empties it, while boxes and events grow until a test
 * clears them.
 */
#pragma once
// A Display that records what the engine asks of the screen.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "typed_rows.h"

namespace tavrelo::testing {

struct RecordedBox {
  std::string text;
  int style;
  std::string title;
};

class RecordingDisplay : public TypedRowsDisplay {
 public:
  std::map<std::pair<int, int>, std::string> cellText;
  std::vector<RecordedBox> boxes;
  std::vector<std::string> events;  // "kesu", "stopClock", "box", "showResults" in order
  int kesuCount = 0;
  std::function<void()> onShowResults;

  // Showing a cell adds no event and replaces the text recorded earlier for that cell.
  void showCell(int x, int y, std::int16_t code) override { cellText[{x, y}] = moji[code]; }
  void kesu() override {
    ++kesuCount;
    cellText.clear();
    events.push_back("kesu");
  }
  void stopClock() override { events.push_back("stopClock"); }
  void messageBox(std::string_view text, int style, std::string_view title) override {
    boxes.push_back({std::string(text), style, std::string(title)});
    events.push_back("box");
  }
  void showResults() override {
    events.push_back("showResults");
    // The event is stored first, so the callback already finds it in the list.
    if (onShowResults) onShowResults();
  }
  std::string text(int x, int y) const {
    const auto it = cellText.find({x, y});
    return it == cellText.end() ? std::string() : it->second;
  }
};

}  // namespace tavrelo::testing
