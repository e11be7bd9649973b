#pragma once
// Scripted platform seams for window tests: no real clock, no real randomness, no
// blocking message boxes.

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform.h"
#include "random.h"

class QDialog;

namespace tavrelo::testing {

struct ShownBox {
  QString text;
  int style;
  QString title;
};

class ScriptedPlatform {
 public:
  ScriptedPlatform();

  // The seams, bound to this object; it must outlive the windows that use them.
  Platform& platform() { return platform_; }

  double now = 0.0;             // time of day returned by timeOfDay
  std::deque<double> randoms;   // consumed front first; then a fixed-seed generator
  std::deque<int> answers;      // message box answers, told at once; kAnswerOk when empty
  std::vector<ShownBox> boxes;  // every message box shown, in order
  // Called with the dialog as it opens; a dialog it leaves open is then closed (rejected),
  // its end told, and deleted.
  std::function<void(QDialog&)> onModal;
  // Called while a message box is "shown", before its answer is returned.
  std::function<void(const ShownBox&)> onBox;

 private:
  Platform platform_;
  UnitRandom fallback_{20261221};
};

}  // namespace tavrelo::testing
