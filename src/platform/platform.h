#pragma once
// The seams between the windows and the world outside them. Production wires them to
// Qt and the system clock; tests script them (a settable clock, a list of random
// numbers, a queue of message box answers, a hook that drives a modal dialog).
//
// No seam waits for a window: a box or dialog is opened and the call returns at once;
// its end comes back through the callback handed over with it, from the event loop.

#include <QString>
#include <functional>

#include "random.h"

class QDialog;
class QWidget;

namespace tavrelo {

// Message box styles: icon + buttons.
constexpr int kStyleQuestionOk = 32;
constexpr int kStyleExclamationOk = 48;
constexpr int kStyleOkCancelQuestionDefaultCancel = 289;
// Message box answers.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;

// A message box's end, with the button pressed: kAnswerOk or kAnswerCancel.
using BoxClosed = std::function<void(int answer)>;
// A dialog's end, with its result (QDialog::Accepted or QDialog::Rejected).
using DialogClosed = std::function<void(int result)>;

struct Platform {
  // Local time of day in seconds since midnight, with a fraction.
  std::function<double()> timeOfDay;
  // Seeds the random source; called once at start-up.
  std::function<void(double seed)> seedRandom;
  UniformRandom random;
  // Opens a message box of the given style (icon + buttons) over `parent`, modal to the
  // whole program, and returns; `closed` (may be empty) is called once it has closed.
  std::function<void(QWidget* parent, const QString& text, int style, const QString& title,
                     BoxClosed closed)>
      messageBox;
  // Opens `dialog`, made with new, modal to the whole program, and returns; once it has
  // closed, `closed` (may be empty) is called and the dialog is deleted.
  std::function<void(QDialog* dialog, DialogClosed closed)> showModal;
  // The end command: the event loop returns (in the browser, the page says the game has
  // ended and offers to start it again).
  std::function<void()> endProgram;
};

// The real clock, the SplitMix64 source of random.h, QMessageBox and QDialog.
Platform qtPlatform();

}  // namespace tavrelo
