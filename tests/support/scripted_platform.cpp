/*
 * Replaces clock, randomness, message boxes and modal windows with lambdas that read this object's
 * queues and hooks when called, so a test can change them midway.
 */
#include "scripted_platform.h"

#include <QDialog>

namespace tavrelo::testing {

ScriptedPlatform::ScriptedPlatform() {
  platform_.timeOfDay = [this] { return now; };
  platform_.seedRandom = [](double) {};
  platform_.random = [this] {
    if (randoms.empty()) return fallback_();
    const double r = randoms.front();
    randoms.pop_front();
    return r;
  };
  platform_.messageBox = [this](QWidget*, const QString& text, int style, const QString& title) {
    boxes.push_back({text, style, title});
    // Comes before the answers are looked at, so onBox can still queue the reply to this box.
    if (onBox) onBox(boxes.back());
    if (answers.empty()) return kAnswerOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  };
  platform_.showModal = [this](QDialog& dialog) {
    if (onModal)
      onModal(dialog);
    else
      dialog.reject();
  };
}

}  // namespace tavrelo::testing
