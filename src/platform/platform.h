#pragma once
// The seams between the windows and the world outside them. Production wires them to
// Qt and the system clock; tests script them (a settable clock, a list of random
// numbers, a queue of message box answers, a hook that drives a modal dialog).

#include <QString>
#include <functional>

#include "display.h"

class QDialog;
class QWidget;

namespace tavrelo {

struct Platform {
  // Local time of day in seconds since midnight, with a fraction.
  std::function<double()> timeOfDay;
  // Seeds the random source; called once at start-up.
  std::function<void(double seed)> seedRandom;
  UniformRandom random;
  // Shows a message box of the given style (icon + buttons); returns kAnswerOk or kAnswerCancel.
  std::function<int(QWidget* parent, const QString& text, int style, const QString& title)>
      messageBox;
  // Shows a dialog modally and returns when it has closed.
  std::function<void(QDialog& dialog)> showModal;
};

// The real clock, the SplitMix64 source of random.h, QMessageBox and QDialog::exec.
Platform qtPlatform();

}  // namespace tavrelo
