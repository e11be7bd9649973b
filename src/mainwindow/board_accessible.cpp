#include "board_accessible.h"

#include "accessible_leaf.h"
#include "accessible_names.h"
#include "board_view.h"

namespace tavrelo {

namespace {

// One cell: what the game state says it shows (the board's names read shownCode), where
// the board draws it.
class CellAccessible : public PartOf<BoardView, PressableLeaf> {
 public:
  CellAccessible(BoardView& board, int index) : PartOf(board), index_(index) {}

  QString text(QAccessible::Text t) const override {
    if (!view()) return {};
    if (t != QAccessible::Name) return {};
    // A note for a screen reader, put as the board's description, is read with the focused
    // cell's name: Orca reads no description of a label.
    const QString note = state().focused ? view()->accessibleDescription() : QString();
    return note.isEmpty() ? view()->cellName(cell()) : view()->cellName(cell()) + u' ' + note;
  }
  QRect rect() const override { return view() ? onScreen(view()->cellRect(cell())) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!view() || !view()->isVisible()) {
      s.invisible = true;
      return s;
    }
    s.focusable = true;
    const Cell at = view()->cursor();
    s.focused = view()->hasFocus() && at.x == cell().x && at.y == cell().y;
    return s;
  }

 protected:
  void press() override {
    if (view()) view()->pressFromKeys(cell(), Input::PutKey);
  }

 private:
  Cell cell() const { return BoardAccessible::cellOfChild(index_); }

  int index_;
};

}  // namespace

BoardAccessible::BoardAccessible(BoardView& board)
    // A plain container ("filler"): Orca reads a focused panel with the names of all the
    // labels in it, here the 96 cells, before the one cell that has the focus.
    : QAccessibleWidget(&board, QAccessible::Client) {
  const auto tell = [&board](QAccessible::Event event) {
    return [&board, event](Cell c) { announceChild(board, childIndex(c), event); };
  };
  heard_.listen(board, &BoardView::cellNameChanged, tell(QAccessible::NameChanged));
  heard_.listen(board, &BoardView::cursorFocused, tell(QAccessible::Focus));
  heard_.listen(board, &BoardView::cursorCellRenewed,
                [this, focused = tell(QAccessible::Focus)](Cell c) {
                  renew(c);
                  focused(c);
                });
}

// The cells in the order of their indices 10x + y, the corners left out: four of the
// first 100 indices are corners, 0, 9, 90 and 99.
int BoardAccessible::childIndex(Cell c) {
  int index = 0;
  for (int i = 0; i < boIndex(c.x, c.y); ++i)
    if (const Cell before = cellOfIndex(i); isShownCell(before.x, before.y)) ++index;
  return index;
}

Cell BoardAccessible::cellOfChild(int index) {
  for (int i = 0; i < kBoardSize * kBoardSize; ++i)
    if (const Cell c = cellOfIndex(i); isShownCell(c.x, c.y) && index-- == 0) return c;
  return {0, 0};
}

BoardView& BoardAccessible::board() const { return *static_cast<BoardView*>(widget()); }

int BoardAccessible::childCount() const { return kCells; }

QAccessibleInterface* BoardAccessible::child(int index) const {
  return cells_.at(index, [&] { return new CellAccessible(board(), index); });
}

void BoardAccessible::renew(Cell c) { cells_.renew(childIndex(c)); }

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return cells_.indexOf(child);
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  const QPoint at = board().mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < kCells; ++i)
    if (board().cellRect(cellOfChild(i)).contains(at)) return child(i);
  return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  return board().hasFocus() ? child(childIndex(board().cursor())) : nullptr;
}

QString BoardAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
    return AccessibleNames::board();
  return QAccessibleWidget::text(t);
}

}  // namespace tavrelo
