// The game commands of the main window and its clock.
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>

#include "accessible_names.h"
#include "form1.h"
#include "form2.h"
#include "screen_reader_note.h"

namespace tavrelo {

void Form1::kaisiClick() {
  if (model_.start(now()).move == Move::Start) noteForScreenReader(AccessibleNames::newPuzzle());
}

// The item texts are looked up from the shared settings, so callers ask for the note only after
// the model has answered. With kyu 1 and numbering from one, it joins the texts of m2b and m5a.
// kyu must be a valid index into m2.
QString Form1::levelAndNumberingNote() const {
  const QAction* level = m2[shared_.kyu];
  const QAction* numbering = shared_.numberedFromMinusFour() ? m5b : m5a;
  return AccessibleNames::newPuzzle(level->text(), numbering->text());
}

void Form1::chooseLevel(int kyu) {
  const Answer answer = model_.chooseLevel(kyu, now());
  // An unchanged answer leaves the captions and checks untouched and tells a screen reader
  // nothing.
  if (!answer.changed()) return;
  showLevel(kyu);
  if (answer.move == Move::Start) noteForScreenReader(levelAndNumberingNote());
}

void Form1::showLevel(int kyu) {
  // Qt toggles a checkable item when it is clicked and no action group ties these together, so
  // every check is set here. setChecked does not emit triggered, so chooseLevel is not entered
  // again.
  for (int i = 0; i < kLevelCount; ++i) m2[i]->setChecked(i == kyu);
  kaisi->setText(QCoreApplication::translate(kLevelContext, kLevels[kyu].startCaption));
}

void Form1::jikuhClick() {
  const std::int16_t jiku =
      shared_.numberedFromMinusFour() ? kJikuOneToEight : kJikuMinusFourToThree;
  // The button passes the shown caption, the menu items chosenByMenu; both then take the same
  // path.
  chooseNumbering(jiku, captionsOf(jiku).shown);
}

void Form1::chooseNumbering(std::int16_t jiku, const char* caption) {
  const Answer answer = model_.chooseNumbering(jiku, now());
  if (!answer.changed()) return;
  m5a->setChecked(!shared_.numberedFromMinusFour());
  m5b->setChecked(shared_.numberedFromMinusFour());
  jikuh->setText(QString::fromUtf8(caption));
  if (answer.move == Move::Start) noteForScreenReader(levelAndNumberingNote());
}

void Form1::hyoukaClick() {
  const Answer answer = model_.evaluate();
  // Where the check leaves everything as it is, the player is told why.
  if (answer.changed())
    follow(answer);
  else
    noteForScreenReader(AccessibleNames::why(answer.reason));
}

void Form1::itiranClick() { follow(model_.showList()); }

void Form1::owariClick() { platform_.endProgram(); }

// help_ is a QPointer: it reads null once the window is destroyed, and the next call then makes a
// new one.
void Form1::m4aClick() {
  // One help window, a top-level window of its own, kept while hidden.
  if (!help_) help_ = new Form2(this);
  help_->open();
}

void Form1::tick() { model_.tick(now()); }

}  // namespace tavrelo
