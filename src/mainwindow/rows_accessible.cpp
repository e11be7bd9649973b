#include "rows_accessible.h"

#include "accessible_leaf.h"
#include "rows_view.h"

namespace tavrelo {

namespace {

// One row: its sentence, where its boxes stand.
class RowAccessible : public PartOf<RowsView> {
 public:
  RowAccessible(RowsView& rows, int row) : PartOf(rows), row_(row) {}

  QString text(QAccessible::Text t) const override {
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

void send(RowsView& rows, int row, QAccessible::Event event) {
  QAccessibleInterface* all = QAccessible::queryAccessibleInterface(&rows);
  if (QAccessibleInterface* one = all ? all->child(row) : nullptr) {
    QAccessibleEvent changed(one, event);
    QAccessible::updateAccessibility(&changed);
  }
}

}  // namespace

RowsAccessible::RowsAccessible(RowsView& rows) : QAccessibleWidget(&rows, QAccessible::Grouping) {}

RowsAccessible::~RowsAccessible() {
  for (const QAccessible::Id id : children_)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

RowsView& RowsAccessible::rows() const { return *static_cast<RowsView*>(widget()); }

int RowsAccessible::childCount() const { return RowsView::kRows; }

QAccessibleInterface* RowsAccessible::child(int index) const {
  if (index < 0 || index >= RowsView::kRows) return nullptr;
  if (!children_[index])
    children_[index] = QAccessible::registerAccessibleInterface(new RowAccessible(rows(), index));
  return QAccessible::accessibleInterface(children_[index]);
}

int RowsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int i = 0; i < RowsView::kRows; ++i)
    if (children_[i] && QAccessible::accessibleInterface(children_[i]) == child) return i;
  return -1;
}

QAccessibleInterface* RowsAccessible::childAt(int x, int y) const {
  const QPoint at = rows().mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < RowsView::kRows; ++i)
    if (rows().rowShown(i) && rows().rowRect(i).contains(at)) return child(i);
  return nullptr;
}

void RowsAccessible::announceName(RowsView& rows, int row) {
  send(rows, row, QAccessible::NameChanged);
}

void RowsAccessible::announce(RowsView& rows, int row, bool shown) {
  send(rows, row, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

}  // namespace tavrelo
