// The game commands of the main window and its clock.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "accessible_names.h"
#include "answer_check.h"
#include "board_view.h"
#include "designed_controls.h"
#include "form1.h"
#include "form2.h"
#include "generate.h"
#include "screen_reader_note.h"
#include "sight.h"
#include "text.h"

namespace tavrelo {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Whole seconds from `start` to `now`, both times of day. The time of day starts again
// at midnight, so a difference that would round to a negative count is a game that
// crossed midnight, and a day is added before rounding. A difference just below zero
// is no crossing: a Start at x.6 s keeps x + 1 as its start, and the tick 0.2 s later
// must read 0, not a day. A game of a day or more shows its time less whole days.
std::int32_t elapsedSince(std::int32_t start, double now) {
  double seconds = now - start;
  if (roundHalfEven(seconds) < 0) seconds += kSecondsPerDay;
  return static_cast<std::int32_t>(roundHalfEven(seconds));
}

}  // namespace

void Form1::kaisiClick() { startPuzzle(AccessibleNames::newPuzzle()); }

void Form1::startPuzzle(const QString& note) {
  if (state_.creating()) return;  // no new puzzle while one is being made
  writeAxisNumbers();
  state_.ichix.fill(0);
  state_.ichiy.fill(0);
  haichi(state_, shared_.kyu, *this, platform_.random);
  miekata(state_, *this, Hanteinomi::SetPuzzle);
  shared_.sentaku = 1;
  setToolSize(0, 16);
  setClockInterval(kClockInterval);
  state_.kaisijikan = static_cast<std::int32_t>(roundHalfEven(platform_.timeOfDay()));
  noteForScreenReader(note);
}

QString Form1::levelAndNumberingNote() const {
  const QAction* level = m2[shared_.kyu];
  const QAction* numbering = shared_.numberedFromMinusFour() ? m5b : m5a;
  return AccessibleNames::newPuzzle(level->text(), numbering->text());
}

void Form1::chooseLevel(int kyu) {
  showLevel(kyu);
  shared_.kyu = static_cast<std::int16_t>(kyu);
  startPuzzle(levelAndNumberingNote());
}

void Form1::showLevel(int kyu) {
  for (int i = 0; i < kLevelCount; ++i) m2[i]->setChecked(i == kyu);
  kaisi->setText(QCoreApplication::translate(kLevelContext, kLevels[kyu].startCaption));
}

void Form1::jikuhClick() {
  const std::int16_t jiku =
      shared_.numberedFromMinusFour() ? kJikuOneToEight : kJikuMinusFourToThree;
  chooseNumbering(jiku, captionsOf(jiku).shown);
}

void Form1::chooseNumbering(std::int16_t jiku, const char* caption) {
  shared_.jiku = jiku;
  bo->setNumbering(jiku);
  m5a->setChecked(!shared_.numberedFromMinusFour());
  m5b->setChecked(shared_.numberedFromMinusFour());
  jikuh->setText(QString::fromUtf8(caption));
  startPuzzle(levelAndNumberingNote());
}

void Form1::hyoukaClick() {
  // Where the engine leaves everything as it is, the player is told why.
  const Evaluation check = evaluate(state_, shared_, *this);
  switch (check.guard) {
    case EvaluationGuard::Solved:
      noteForScreenReader(AccessibleNames::why(Unchanged::Solved));
      break;
    case EvaluationGuard::RowEmpty:
      noteForScreenReader(AccessibleNames::why(Unchanged::RowEmpty));
      break;
    case EvaluationGuard::Runs: showVerdict(check.verdict); break;
  }
}

void Form1::itiranClick() { showResults(); }

void Form1::owariClick() { QCoreApplication::exit(0); }

void Form1::m4aClick() {
  // One help window, a top-level window of its own, kept while hidden.
  if (!help_) help_ = new Form2(this);
  help_->open();
}

void Form1::tick() {
  state_.keika = elapsedSince(state_.kaisijikan, platform_.timeOfDay());
  setAutoSizedText(*jikan,
                   QStringLiteral("Time: ") + QString::fromStdString(timeText(state_.keika)));
  accessibility_.nameClock(*jikan);
}

}  // namespace tavrelo
