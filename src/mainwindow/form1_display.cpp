// The engine's view of the main window, the Display operations, and the boxes of a check.
#include <QCoreApplication>
#include <QPushButton>

#include "board_view.h"
#include "form1.h"
#include "form3.h"
#include "screen_reader_note.h"
#include "verdict_words.h"
#include "widgets.h"

namespace tavrelo {

void Form1::cellChanged(int x, int y) { bo->redraw({x, y}); }

void Form1::kesu() {
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      // In creation mode the mirrors stay on the board.
      if (state_.ban[x][y] <= kPersonE || !state_.creating()) bo->drawEmpty({x, y});
  // Row 7, the finish of creation mode, keeps its look.
  for (int r = 0; r < kToolSlots; ++r) {
    setRow(r, {});
    setToolSize(r, 12);
  }
}

void Form1::stopClock() { setClockInterval(0); }

// The words of the verdict in the window's language, the counts filled in.
void Form1::showVerdict(const Verdict& verdict) {
  const VerdictWords& words = verdictWords(verdict.outcome);
  const auto translated = [](const char* text) {
    return QCoreApplication::translate(kVerdictContext, text);
  };
  const std::string sentence = fillCounts(translated(words.sentence).toStdString(), verdict);
  platform_.messageBox(this, qtText(sentence), kStyleExclamationOk, translated(words.title),
                       [this, solved = verdict.solved()](int) {
                         if (solved) showResults();
                       });
}

void Form1::showResults() {
  // Loaded afresh for every showing and gone once closed; a box of its loading is shown
  // first.
  auto* dialog = new Form3(shared_, platform_, rankingDirectory_, this);
  retellWhenOpened(*dialog);
  dialog->whenLoaded([this, dialog] { platform_.showModal(dialog, {}); });
}

}  // namespace tavrelo
