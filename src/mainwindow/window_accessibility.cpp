#include "window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>

#include "accessible_interface.h"
#include "accessible_names.h"
#include "board_accessible.h"
#include "board_view.h"
#include "rows_accessible.h"
#include "rows_view.h"
#include "widgets.h"

namespace tavrelo {

namespace {

const QString kClockPrefix = QStringLiteral("Time:");

// Tells a screen reader only of a name that changed.
void setName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

// A tool button: one of a group, the selected tool checked. The button keeps its look.
class ToolAccessible : public QAccessibleWidget {
 public:
  ToolAccessible(QPushButton& button, std::function<bool()> selected)
      : QAccessibleWidget(&button, QAccessible::RadioButton), selected_(std::move(selected)) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = selected_();
    s.pressed = button().isDown();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button().text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  // As with Qt's own buttons, the press returns at once: a click that opens a message
  // box would keep the screen reader waiting until the box is closed.
  void doAction(const QString& action) override {
    if (action == pressAction())
      button().animateClick();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QPushButton& button() const { return *static_cast<QPushButton*>(widget()); }
  std::function<bool()> selected_;
};

}  // namespace

WindowAccessibility::WindowAccessibility(const Module1& shared) : shared_(shared) {
  registerAccessibleClass<BoardView, BoardAccessible>();
  registerAccessibleClass<RowsView, RowsAccessible>();
}

void WindowAccessibility::addTool(QPushButton& button, int row) {
  setAccessibleInterface(button, [&shared = shared_, row](QWidget& w) {
    return new ToolAccessible(static_cast<QPushButton&>(w),
                              [&shared, row] { return shared.sentaku == row + 1; });
  });
  if (isMirror(row + 1)) button.setAccessibleName(AccessibleNames::tool(row));
}

void WindowAccessibility::nameClock(QLabel& clock) {
  QString time = clock.text();
  if (time.startsWith(kClockPrefix)) time = time.mid(kClockPrefix.size()).trimmed();
  setName(clock, AccessibleNames::clock(time));
}

void WindowAccessibility::toolsChanged(std::span<QPushButton* const> tools) {
  for (int row = 0; row < static_cast<int>(tools.size()); ++row) {
    const bool checked = shared_.sentaku == row + 1;
    if (checked == checked_[row]) continue;
    checked_[row] = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(tools[row], changed);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace tavrelo
