#pragma once
// A Display that records what the engine asks of the screen.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board.h"
#include "display.h"

namespace tavrelo::testing {

struct RecordedBox {
  std::string text;
  int style;
  std::string title;
};

class RecordingDisplay : public Display {
 public:
  std::map<std::pair<int, int>, std::string> cellText;
  std::array<std::string, kPersonCount> rowX{}, rowY{};
  std::vector<RecordedBox> boxes;
  std::vector<std::string> events;  // "kesu", "stopClock", "box", "showResults" in order
  int kesuCount = 0;
  std::function<void()> onShowResults;

  void setCellText(int x, int y, std::string_view text) override { cellText[{x, y}] = text; }
  void kesu() override {
    ++kesuCount;
    cellText.clear();
    events.push_back("kesu");
  }
  std::string coordinateText(int row, Axis axis) const override {
    return axis == Axis::X ? rowX.at(row) : rowY.at(row);
  }
  void stopClock() override { events.push_back("stopClock"); }
  void messageBox(std::string_view text, int style, std::string_view title) override {
    boxes.push_back({std::string(text), style, std::string(title)});
    events.push_back("box");
  }
  void showResults() override {
    events.push_back("showResults");
    if (onShowResults) onShowResults();
  }
  std::string text(int x, int y) const {
    const auto it = cellText.find({x, y});
    return it == cellText.end() ? std::string() : it->second;
  }
};

// Builds an interior from eight rows written top (y = 8) to bottom (y = 1), one
// character per cell: '.' empty, 'A'..'E' persons, '/' and '\\' mirrors.
inline Grid boardFromRows(const std::array<const char*, 8>& rows) {
  Grid g{};
  for (int row = 0; row < 8; ++row) {
    const int y = 8 - row;
    for (int i = 0; i < 8; ++i) {
      const char c = rows[row][i];
      const int x = i + 1;
      if (c >= 'A' && c <= 'E') g[x][y] = static_cast<std::int16_t>(c - 'A' + 1);
      if (c == '/') g[x][y] = kMirrorSlash;
      if (c == '\\') g[x][y] = kMirrorBackslash;
    }
  }
  return g;
}

}  // namespace tavrelo::testing
