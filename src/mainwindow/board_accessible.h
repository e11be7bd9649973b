#pragma once
// The board for a screen reader: one container whose children are its 96 cells, in the
// order of their indices bo(n). Each cell is a text with its designed rectangle as its
// extents and a press action, which presses as Space does (BoardView::pressFromKeys); the child
// under the keyboard cursor is the focused one while the board has the focus; a note for
// a screen reader put as the board's description is read with its name. It hears the
// board's signals and tells a screen reader of them.

#include <QAccessibleWidget>

#include "accessible_leaf.h"
#include "board.h"

namespace tavrelo {

class BoardView;

class BoardAccessible : public QAccessibleWidget {
 public:
  explicit BoardAccessible(BoardView& board);

  static constexpr int kCells = 96;
  // The child that stands for cell c, and back.
  static int childIndex(Cell c);
  static Cell cellOfChild(int index);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text t) const override;

  BoardView& board() const;

 private:
  // The child that stands for cell c is made afresh when next asked for: a screen
  // reader meets it as a new object.
  void renew(Cell c);

  Leaves<kCells> cells_;
  Heard heard_;
};

}  // namespace tavrelo
