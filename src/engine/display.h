#pragma once
// The one interface through which the engine reaches the screen: it tells which cells
// may show something else and when the clock stops. The main window implements it;
// engine tests use a recording fake. The engine opens no window: what a check found it
// returns, and the window shows it.

namespace tavrelo {

class Display {
 public:
  virtual ~Display() = default;
  // What board cell (x, y) shows, shownCode (shown_cell.h), may have changed.
  virtual void cellChanged(int x, int y) = 0;
  // Empties the board texts (mirrors stay in creation mode) and coordinate rows 0..6,
  // and sets tool buttons 0..6 to 12-point type.
  virtual void kesu() = 0;
  virtual void stopClock() = 0;
};

}  // namespace tavrelo
