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
  // The board is being emptied for a new puzzle or a hand-over: every cell may show
  // something else, and the coordinate rows of tools 1..7 are cleared.
  virtual void kesu() = 0;
  virtual void stopClock() = 0;
};

}  // namespace tavrelo
