// What the model changed, drawn: the board's cells, the rows, the tools, the axis
// numbers and the clock; and the boxes of a check.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "board_view.h"
#include "designed_controls.h"
#include "form1.h"
#include "form3.h"
#include "rows_view.h"
#include "screen_reader_note.h"
#include "text.h"
#include "verdict_words.h"
#include "widgets.h"

namespace tavrelo {

namespace {

constexpr int kFirstCreationRow = kMirrorSlash - 1;  // rows 5..7: ／, ＼ and 終

}  // namespace

void Form1::draw(const Changes& changes) {
  if (changes.mode) showCreationTools(model_.creationTools());
  if (changes.axes) {
    writeAxisNumbers();
    bo->numberingChanged();
  }
  for (int i = 0; i < kBoardSize * kBoardSize; ++i)
    if (changes.cells[i]) bo->redraw(cellOfIndex(i));
  for (int r = 0; r < kToolSlots; ++r)
    if (changes.rows[r]) rows_->redraw(r);
  if (changes.tools) showToolSizes();
  if (changes.clockRunning) setClockInterval(model_.clockRunning() ? kClockInterval : 0);
  if (changes.clockTime) showClock();
}

void Form1::showCreationTools(bool shown) {
  for (int r = kFirstCreationRow; r < kTools; ++r) {
    kigou[r]->setVisible(shown);
    rows_->setRowShown(r, shown && r < kToolSlots);
  }
}

// Every change of the selected tool goes with one of its type size.
void Form1::showToolSizes() {
  for (int r = 0; r < kTools; ++r) {
    const double points = model_.toolPoints(r);
    if (points == drawnPoints_[r]) continue;
    drawnPoints_[r] = points;
    kigou[r]->setFont(gothicFont(points));
  }
  accessibility_.toolsChanged(kigou);
}

// Row and column i stand beside internal coordinate i + 1.
void Form1::writeAxisNumbers(int from) {
  for (int i = from; i < 8; ++i) {
    const QString number = QString::fromStdString(numberText(toShown(i + 1, model_.jiku())));
    setAutoSizedText(*tsu[i], number);
    setAutoSizedText(*ysu[i], number);
  }
}

void Form1::setClockInterval(int milliseconds) {
  // A Qt timer with interval 0 would fire continuously; 0 means stopped here.
  Timer1->setInterval(milliseconds);
  if (milliseconds > 0)
    Timer1->start();
  else
    Timer1->stop();
}

void Form1::showClock() {
  setAutoSizedText(*jikan,
                   QStringLiteral("Time: ") + QString::fromStdString(timeText(model_.seconds())));
  accessibility_.nameClock(*jikan);
}

// The words of the verdict in the window's language, the counts filled in.
void Form1::showVerdict(const Verdict& verdict) {
  const VerdictWords& words = verdictWords(verdict.outcome);
  const auto translated = [](const char* text) {
    return QCoreApplication::translate(kVerdictContext, text);
  };
  const std::string sentence = fillCounts(translated(words.sentence).toStdString(), verdict);
  platform_.messageBox(this, qtText(sentence), kStyleExclamationOk, translated(words.title),
                       [this](int) { follow(model_.boxClosed(now())); });
}

void Form1::showResults() {
  // Loaded afresh for every showing and gone once closed; a box of its loading is shown
  // first.
  auto* dialog = new Form3(shared_, platform_, rankingDirectory_, this);
  retellWhenOpened(*dialog);
  dialog->whenLoaded([this, dialog] {
    platform_.showModal(dialog, [this](int) { follow(model_.boxClosed(now())); });
  });
}

}  // namespace tavrelo
