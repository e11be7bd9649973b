/*
 * Answers a screen reader's queries about the rows by asking the RowsView each time, so no name,
 * box or visibility is copied here. Row objects are obtained through rows_, and the view's two
 * signals become events on the row they name.
 */
#include "rows_accessible.h"

namespace tavrelo {

namespace {

// One row: its sentence, where its boxes stand.
class RowAccessible : public PartOf<RowsView> {
 public:
  RowAccessible(RowsView& rows, int row) : PartOf(rows), row_(row) {}

  QString text(QAccessible::Text t) const override {
    // A null view() gives an empty name here, an empty rectangle below and the invisible state.
    return view() && t == QAccessible::Name ? view()->rowName(row_) : QString();
  }
  QRect rect() const override { return view() ? onScreen(view()->rowRect(row_)) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !view() || !view()->isVisible() || !view()->rowShown(row_);
    return s;
  }

 private:
  int row_;
};

}  // namespace

RowsAccessible::RowsAccessible(RowsView& rows) : QAccessibleWidget(&rows, QAccessible::Grouping) {
  // setRowShown stores the new state before it emits, so rowShown(row) already tells which event
  // fits.
  heard_.listen(rows, &RowsView::rowShownChanged, [&rows](int row) {
    announceChild(rows, row,
                  rows.rowShown(row) ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  });
  heard_.listen(rows, &RowsView::rowNameChanged,
                [&rows](int row) { announceChild(rows, row, QAccessible::NameChanged); });
}

RowsView& RowsAccessible::rows() const { return *static_cast<RowsView*>(widget()); }

// Hidden rows count too, so a child's index stays its row number.
int RowsAccessible::childCount() const { return RowsView::kRows; }

QAccessibleInterface* RowsAccessible::child(int index) const {
  return rows_.at(index, [&] { return new RowAccessible(rows(), index); });
}

int RowsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return rows_.indexOf(child);
}

QAccessibleInterface* RowsAccessible::childAt(int x, int y) const {
  const QPoint at = rows().mapFromGlobal(QPoint(x, y));
  // Hidden rows keep their rectangles, so they must be skipped here; a point between rows finds
  // nothing.
  for (int i = 0; i < RowsView::kRows; ++i)
    if (rows().rowShown(i) && rows().rowRect(i).contains(at)) return child(i);
  return nullptr;
}

}  // namespace tavrelo
