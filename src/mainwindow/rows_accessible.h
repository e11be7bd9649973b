#pragma once
// The coordinate rows for a screen reader: one container whose children are the eight
// rows, in order. Each row is a text named by its sentence, with the row's boxes as its
// extents; a row that is not shown is invisible.

#include <QAccessibleWidget>
#include <array>

#include "rows_view.h"

namespace tavrelo {

class RowsAccessible : public QAccessibleWidget {
 public:
  explicit RowsAccessible(RowsView& rows);
  ~RowsAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // Tells a screen reader that row `row` has a new name, or has been shown or hidden.
  static void announceName(RowsView& rows, int row);
  static void announce(RowsView& rows, int row, bool shown);

 private:
  RowsView& rows() const;

  mutable std::array<QAccessible::Id, RowsView::kRows> children_{};
};

}  // namespace tavrelo
