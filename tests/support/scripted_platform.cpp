#include "scripted_platform.h"

#include <QCoreApplication>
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
  platform_.messageBox = [this](QWidget*, const QString& text, int style, const QString& title,
                                BoxClosed closed) {
    boxes.push_back({text, style, title});
    if (onBox) onBox(boxes.back());
    int answer = kAnswerOk;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (closed) closed(answer);
  };
  platform_.showModal = [this](QDialog* dialog, DialogClosed closed) {
    // The end is told once, as the dialog's finished signal tells it.
    bool ended = false;
    QObject::connect(dialog, &QDialog::finished, dialog, [&ended, dialog, &closed] {
      ended = true;
      if (closed) closed(dialog->result());
    });
    if (onModal) onModal(*dialog);
    // A dialog the hook left open ends as if closed from its frame.
    if (!ended) dialog->reject();
    delete dialog;
  };
  platform_.endProgram = [] { QCoreApplication::exit(0); };
}

}  // namespace tavrelo::testing
