#pragma once
// What a screen reader is told of the main window beside its board (the board names its
// own cells, board_accessible.h): a coordinate row reads as one sentence (the rows name
// their own children, rows_accessible.h); the tool buttons are a group of which
// the selected tool is the checked one, the mirror tools named by their mirrors; the
// clock reads "経過時間 0:01:23". The window calls it where each of these changes, and a
// screen reader hears of each name that changes.

#include <array>
#include <span>

#include "game_state.h"

class QLabel;
class QPushButton;

namespace tavrelo {

class RowsView;

class WindowAccessibility {
 public:
  // Registers the interfaces of the board and the rows, which their views do not know.
  explicit WindowAccessibility(const Module1& shared);

  // Tool button `row` (kigou), one of the group.
  void addTool(QPushButton& button, int row);
  void nameClock(QLabel& clock);
  // After the selected tool may have changed: tells of each tool checked or unchecked.
  void toolsChanged(std::span<QPushButton* const> tools);

 private:
  const Module1& shared_;
  std::array<bool, 8> checked_{};
};

}  // namespace tavrelo
