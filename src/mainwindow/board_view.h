#pragma once
// BoardView: the board's 96 cells bo(n) as one widget. What a cell shows comes from the
// game state alone (shownCode, shown_cell.h); the view keeps only the code it last drew
// for each cell, draws again the cells whose code differs when told that they may have
// changed, and paints them as their texts in moji. It reports a press
// of any mouse button on a cell with the cell's index, as the board's one MouseDown
// handler needs it. The corners hold no cell: nothing is drawn there and a press there
// reports nothing.
//
// Play without a mouse. The board is one stop in the tab order, after the tool buttons,
// with a cursor on one of its cells. Keys on the board do what the mouse does, through
// the same handlers: Space and Enter report a left press on the cursor's cell, Delete
// and Backspace a right press, and the letters A to E (in either case, half- or
// full-width, typed or committed by an input method) and "/" and "\" choose a tool. A
// key press the window says would change nothing is not reported: a screen reader is
// told why instead. Space or Enter on a border cell reads that side's eight views as
// one sentence, and T reads the clock. The
// cursor is drawn as an outline only while the board has the focus and a key has been
// used there (arriving with Tab counts); a mouse press on a cell hides it until the next
// key.
//
// For a screen reader each cell is an accessible child of the board (board_accessible.h,
// made by the registered factory: the view does not know it), named for its place in the
// current numbering and what it shows (accessible_names.h). The view's signals tell of
// each cell whose name changes and of the cursor's moves. While the board has the focus,
// the cell under the cursor is read out again once its content has changed (a person
// put, moved or taken away, a mirror), as "3, 4 Ａ".

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "board.h"
#include "game_model.h"

class QKeyEvent;

namespace tavrelo {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  // Placed where the designed cells stand on `parent`, every cell drawn empty; it shows
  // `game`, which outlives it.
  BoardView(QWidget& parent, const GameModel& game);

  // The code cell c was last drawn with.
  std::int16_t shown(Cell c) const { return drawn_[boIndex(c.x, c.y)]; }
  // Cell c, or every cell, is drawn again where what it shows differs from what it last
  // drew.
  void redraw(Cell c);
  void redraw();
  // The cell's place in the board's own coordinates; empty for a corner.
  QRect cellRect(Cell c) const { return rects_[boIndex(c.x, c.y)]; }

  // The numbering the cells' names use may have changed; a screen reader hears of the
  // names where it has.
  void numberingChanged();
  QString cellName(Cell c) const;

  // A key that chooses the tool of row 0..7 calls this; it tells whether the tool could
  // be chosen, which only a shown tool button can.
  void setToolChooser(std::function<bool(int row)> choose) { chooseTool_ = std::move(choose); }
  // A key's press on inner cell c: the game's answer.
  void setKeyPress(std::function<Answer(Cell c, Input source)> press) {
    keyPress_ = std::move(press);
  }
  // What T says.
  void setClockReader(std::function<QString()> read) { readClock_ = std::move(read); }

  Cell cursor() const { return cursor_; }
  bool cursorDrawn() const { return cursorShown_ && hasFocus(); }

  // What a press of `button` on cell c reports: the same as the mouse's.
  void press(Cell c, Qt::MouseButton button);
  // A press from the keys or a screen reader, `source` PutKey or EraseKey: where the game
  // answers that nothing changed, a screen reader is told why.
  void pressFromKeys(Cell c, Input source);
  // A key pressed elsewhere in the window that no control took: a tool key or T does
  // here what it does on the board. Whether it was one.
  bool windowKey(const QKeyEvent& event);
  // The eight views along the side of border cell c, as one sentence.
  QString sideName(Cell c) const;

 signals:
  void pressed(int index, Qt::MouseButton button);
  // What cell c is called, its place or what it shows, has changed.
  void cellNameChanged(Cell c);
  // The keyboard's cursor, on cell c, has the focus: it came to the board or moved.
  void cursorFocused(Cell c);
  // The cursor's cell c, with the focus, is to be met again as a new object taking the
  // focus: Orca reads no change of a name.
  void cursorCellRenewed(Cell c);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool keyPress(const QKeyEvent& event);
  bool typed(const QString& text, bool onBoard = true);
  bool chooseTool(int row);
  void pressCursorCell(Input source);
  void readClock();
  void moveTo(Cell to);
  void renewCursorCell();
  void showCursor(bool drawn);
  void tellNameChanged(Cell c);
  void tellCursorFocused();
  void cursorCellChanged();
  // Cell c drawn with `code` where it was drawn otherwise.
  void draw(Cell c, std::int16_t code);

  std::array<QRect, kBoardSize * kBoardSize> rects_{};
  const GameModel& game_;
  std::array<std::int16_t, kBoardSize * kBoardSize> drawn_{};
  int namedJiku_ = kJikuOneToEight;  // the numbering the cells' names last told
  std::function<bool(int)> chooseTool_;
  std::function<Answer(Cell, Input)> keyPress_;
  std::function<QString()> readClock_;
  Cell cursor_{kInteriorMin, kInteriorMin};
  bool cursorShown_ = false;
  bool cursorCellPending_ = false;
};

}  // namespace tavrelo
