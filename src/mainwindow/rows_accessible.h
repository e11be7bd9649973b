#pragma once
// The coordinate rows for a screen reader: one container whose children are the eight
// rows, in order. Each row is a text named by its sentence, with the row's boxes as its
// extents; a row that is not shown is invisible. It hears the view's signals and tells a
// screen reader of them.

#include <QAccessibleWidget>

#include "accessible_leaf.h"
#include "rows_view.h"

namespace tavrelo {

class RowsAccessible : public QAccessibleWidget {
 public:
  explicit RowsAccessible(RowsView& rows);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  RowsView& rows() const;

  Leaves<RowsView::kRows> rows_;
  Heard heard_;
};

}  // namespace tavrelo
