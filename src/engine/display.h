#pragma once
// The one interface through which the engine reaches the screen. The main window
// implements it; engine tests use a recording fake.

#include <cstdint>
#include <functional>
#include <string_view>

#include "verdict.h"

namespace tavrelo {

// Message box styles: icon + buttons.
constexpr int kStyleQuestionOk = 32;
constexpr int kStyleExclamationOk = 48;
constexpr int kStyleOkCancelQuestionDefaultCancel = 289;
// Message box answers.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;

class Display {
 public:
  virtual ~Display() = default;
  // What board cell (x, y) shows, shownCode (shown_cell.h), may have changed.
  virtual void cellChanged(int x, int y) = 0;
  // Empties the board texts (mirrors stay in creation mode) and coordinate rows 0..6,
  // and sets tool buttons 0..6 to 12-point type.
  virtual void kesu() = 0;
  virtual void stopClock() = 0;
  virtual void messageBox(std::string_view text, int style, std::string_view title) = 0;
  // A verdict's box: an exclamation mark and OK, worded by the window.
  virtual void showVerdict(const Verdict& verdict) = 0;
  // Shows the results window modally; returns when it has closed.
  virtual void showResults() = 0;
};

// Uniform random numbers 0 <= r < 1.
using UniformRandom = std::function<double()>;

}  // namespace tavrelo
