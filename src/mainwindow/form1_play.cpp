// Play on the board: the tool choice, the press on a cell, and what follows a move: the
// boxes and windows it opens, and what a screen reader hears of it.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "accessible_names.h"
#include "board_view.h"
#include "form1.h"
#include "form4.h"
#include "rows_view.h"
#include "screen_reader_note.h"

namespace tavrelo {

namespace {

Input sourceOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return Input::LeftButton;
    case Qt::RightButton: return Input::RightButton;
    case Qt::MiddleButton: return Input::MiddleButton;
    default: return Input::OtherButton;
  }
}

}  // namespace

Answer Form1::kigouClick(int index) {
  const Answer answer = model_.chooseTool(index);
  // The button itself says it is checked.
  if (answer.move == Move::ChooseTool && QApplication::focusWidget() != kigou[index])
    noteForScreenReader(AccessibleNames::chosen(index));
  else
    follow(answer);
  return answer;
}

void Form1::boMouseDown(int index, Qt::MouseButton button) {
  follow(model_.press(cellOfIndex(index), sourceOf(button)));
}

// The keys that choose a tool and the one that reads the clock work wherever the focus
// is in the window: a key no control takes comes here.
void Form1::keyPressEvent(QKeyEvent* event) {
  if (bo->windowKey(*event))
    event->accept();
  else
    QMainWindow::keyPressEvent(event);
}

void Form1::follow(const Answer& answer) {
  switch (answer.move) {
    case Move::ShowCreationBox:
      creationBox(
          tr("アルファベットや鏡をセットしましょう。\r\nできたら「終」をクリックしてください。"),
          kStyleQuestionOk);
      break;
    case Move::AskForPersons:
      creationBox(tr("アルファベットをすべてセットしてください。"), kStyleExclamationOk);
      break;
    // The persons stay shown while the box is open.
    case Move::ShowHandOverBox:
      creationBox(tr("[OK]をクリックして，誰かに解かせましょう。"), kStyleExclamationOk);
      break;
    case Move::HandOver: noteForScreenReader(AccessibleNames::newPuzzle()); break;
    case Move::ShowVerdict: showVerdict(model_.verdict()); break;
    case Move::ShowResults: showResults(); break;
    case Move::OpenKeypad: openCoordinateDialog(); break;
    // Back on the board the row is read, so the player hears what it now holds.
    case Move::WriteRow: noteForScreenReader(rows_->rowName(shared_.sentaku - 1)); break;
    default: break;
  }
}

// The keypad is made afresh for every opening and gone when it closes.
void Form1::openCoordinateDialog() {
  platform_.showModal(new Form4(shared_, platform_, this), [this](int result) {
    follow(model_.keypadClosed(result == QDialog::Accepted));
  });
}

}  // namespace tavrelo
