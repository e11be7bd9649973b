#pragma once
// Play on the board without a mouse. The board is one stop in the tab order, after the
// tool buttons: the cell under the keyboard cursor is the only cell that takes the
// focus, and the arrow keys hand the focus on to the next cell. Keys on the board do
// what the mouse does, through the same handlers: Space and Enter report a left press on
// the cursor's cell, Delete and Backspace a right press, and the letters A to E (in
// either case, half- or full-width) and, while their buttons are shown, "/" and "\"
// click the tool buttons.
//
// The cursor is drawn only while the board has the focus and a key has been used there
// (arriving with Tab counts); a mouse press on the board hides it until the next key.

#include <QObject>
#include <QString>
#include <span>

#include "board.h"

class QKeyEvent;
class QPushButton;

namespace tavrelo {

class BoardLabel;

class BoardKeyboard : public QObject {
  Q_OBJECT
 public:
  // `cells` is bo(0..99) with null corners; `tools` are kigou(0..7). The cells join the
  // tab order right after the last tool button.
  BoardKeyboard(std::span<BoardLabel* const> cells, std::span<QPushButton* const> tools,
                QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPress(const QKeyEvent& event);
  bool typed(const QString& text);
  bool chooseTool(int row);
  void pressCursorCell(Qt::MouseButton button);
  void moveTo(Cell cell);
  void showCursor(bool shown);
  void updateCursor();
  BoardLabel* cell(Cell c) const;

  std::span<BoardLabel* const> cells_;
  std::span<QPushButton* const> tools_;
  Cell cursor_{kInteriorMin, kInteriorMin};
  bool shown_ = false;
};

}  // namespace tavrelo
