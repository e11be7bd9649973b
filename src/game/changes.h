#pragma once
// What a move changed of what the main window shows: the views repaint that and the
// accessible objects announce it, from the same notice.

#include <bitset>

#include "board.h"

namespace tavrelo {

struct Changes {
  std::bitset<kBoardSize * kBoardSize> cells;  // by boIndex: what the cell shows may differ
  std::bitset<kToolSlots> rows;                // coordinate rows whose values changed
  bool tools = false;                          // the selected tool or a tool's type size
  bool mode = false;                           // the creation mode's tools shown or hidden
  bool axes = false;                           // the numbering
  bool clockRunning = false;                   // the clock started or stopped
  bool clockTime = false;                      // the seconds shown
  bool newPuzzle = false;

  void allCells() { cells.set(); }
  void cell(int x, int y) { cells.set(boIndex(x, y)); }
  bool any() const {
    return cells.any() || rows.any() || tools || mode || axes || clockRunning || clockTime ||
           newPuzzle;
  }
};

}  // namespace tavrelo
