/*
 * Keeps the accessible names and states of the main window's existing widgets in step with what
 * they show. The constructor gives tool buttons and row labels their own accessible interfaces,
 * names everything once, then connects to the window's buttons, menu actions, cells and timers.
 * Names are read back from the label texts; only the numbering and the selected tool come from the
 * shared state. Qt runs slots in the order they were connected, so a handler whose result a
 * refresh should see must be connected before this object is built.
 */
#include "board_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "accessible_interface.h"
#include "board.h"
#include "board_label.h"

namespace tavrelo {

namespace {

const QString kEmptyCell = QStringLiteral("空き");
const QString kNoOneSeen = QStringLiteral("なし");
const QString kNotTyped = QStringLiteral("未入力");
const QString kClockName = QStringLiteral("経過時間");
const QString kClockPrefix = QStringLiteral("Time:");

// A string_view need not end in a null character, so the length is passed along.
QString qtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What a cell or a tool shows, in words where a sign would be read as punctuation.
QString contentName(const QString& shown) {
  // The argument is the text on the label, not a code, so the mirrors are recognised by comparing
  // it with their signs in moji.
  if (shown.isEmpty()) return kEmptyCell;
  if (shown == qtText(moji[kMirrorSlash])) return QStringLiteral("鏡 右上がり");
  if (shown == qtText(moji[kMirrorBackslash])) return QStringLiteral("鏡 右下がり");
  return shown;
}

QString toolName(int row) { return contentName(qtText(moji[row + 1])); }

// The side of a border cell and its number along that side.
QString borderPlace(Cell c, int jiku) {
  // jiku is the index that reads as 0: with jiku 1, the left cell at y = 5 is "左 4".
  if (c.x == 0) return QStringLiteral("左 %1").arg(c.y - jiku);
  if (c.x == kBoardSize - 1) return QStringLiteral("右 %1").arg(c.y - jiku);
  if (c.y == 0) return QStringLiteral("下 %1").arg(c.x - jiku);
  return QStringLiteral("上 %1").arg(c.x - jiku);
}

QString cellName(Cell c, const QString& shown, int jiku) {
  if (isInterior(c.x, c.y))
    return QStringLiteral("%1, %2 %3").arg(c.x - jiku).arg(c.y - jiku).arg(contentName(shown));
  // A sign on the border is read as it stands, without the mirror wording that contentName gives
  // inside the field.
  return QStringLiteral("%1 から %2")
      .arg(borderPlace(c, jiku), shown.isEmpty() ? kNoOneSeen : shown);
}

QString rowSentence(int row, const QString& x, const QString& y) {
  // Both empty gives a single 未入力; with only y typed as "4" the place reads "未入力, 4".
  const QString where =
      x.isEmpty() && y.isEmpty()
          ? kNotTyped
          : QStringLiteral("%1, %2").arg(x.isEmpty() ? kNotTyped : x, y.isEmpty() ? kNotTyped : y);
  return QStringLiteral("%1 の座標 %2").arg(toolName(row), where);
}

// Tells a screen reader only of a name that changed.
void setName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

// A tool button: one of a group, the selected tool checked. The button keeps its look.
class ToolAccessible : public QAccessibleWidget {
 public:
  // The selection is passed in as a function and asked at each query, so the interface holds no
  // copy that could go stale.
  ToolAccessible(QPushButton& button, std::function<bool()> selected)
      : QAccessibleWidget(&button, QAccessible::RadioButton), selected_(std::move(selected)) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // These bits are set over the widget's own state: the selection lives in the shared state, not
    // in the button's checked property.
    s.checkable = true;
    s.checked = selected_();
    s.pressed = button().isDown();
    return s;
  }
  QString text(QAccessible::Text t) const override {
    // Only the mirror buttons are given an accessible name by the constructor; a button without
    // one is read by its caption.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button().text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction())
      button().click();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the constructor accepts nothing but a QPushButton.
  QPushButton& button() const { return *static_cast<QPushButton*>(widget()); }
  std::function<bool()> selected_;
};

// A part of a coordinate row whose sentence its first label reads: left out.
class RowPartAccessible : public QAccessibleWidget {
 public:
  explicit RowPartAccessible(QLabel& label) : QAccessibleWidget(&label, QAccessible::StaticText) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Only the accessible state says invisible, so a screen reader passes over the label while it
    // stays on the screen.
    s.invisible = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

}  // namespace

// The shared state is kept by reference and the controls as spans, so both the state and the
// arrays behind the spans must outlive this object.
BoardAccessibility::BoardAccessibility(const Module1& shared, const NamedControls& controls,
                                       QWidget& window)
    : QObject(&window), shared_(shared), controls_(controls) {
  for (int row = 0; row < static_cast<int>(controls_.tools.size()); ++row) {
    QPushButton& button = *controls_.tools[row];
    // The capture binds the shared state itself rather than this object, and copies row, which
    // changes with the loop.
    setAccessibleInterface(button, [&shared = shared_, row](QWidget& w) {
      return new ToolAccessible(static_cast<QPushButton&>(w),
                                [&shared, row] { return shared.sentaku == row + 1; });
    });
    if (isMirror(row + 1)) button.setAccessibleName(toolName(row));
  }
  for (const auto& parts : {controls_.kix, controls_.L2, controls_.kiy, controls_.L3})
    for (QLabel* part : parts)
      setAccessibleInterface(
          *part, [](QWidget& w) { return new RowPartAccessible(static_cast<QLabel&>(w)); });

  // The first names are set here, before any signal arrives.
  refresh();
  // The search covers the children present now, at any depth; a button or action added to the
  // window later would not trigger a refresh.
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this, &BoardAccessibility::refresh);
  for (QAction* item : window.findChildren<QAction*>())
    connect(item, &QAction::triggered, this, &BoardAccessibility::refresh);
  // The corners have no label and are null in the span.
  for (BoardLabel* cell : controls_.cells)
    if (cell) connect(cell, &BoardLabel::pressed, this, &BoardAccessibility::refresh);
  // Only timers owned directly by the window count, and a tick renames the clock alone, without
  // walking the cells and rows.
  for (QTimer* timer : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    connect(timer, &QTimer::timeout, this, &BoardAccessibility::nameClock);
}

void BoardAccessibility::refresh() {
  nameCells();
  nameRows();
  announceTools();
  nameClock();
}

void BoardAccessibility::nameCells() {
  for (BoardLabel* cell : controls_.cells) {
    if (!cell) continue;
    const Cell c = cellOfIndex(cell->index());
    if (isShownCell(c.x, c.y)) setName(*cell, cellName(c, cell->text(), shared_.jiku));
  }
}

void BoardAccessibility::nameRows() {
  // Each of the row spans read here must hold at least kToolSlots labels.
  for (int row = 0; row < kToolSlots; ++row)
    setName(*controls_.L1[row],
            rowSentence(row, controls_.kix[row]->text(), controls_.kiy[row]->text()));
}

void BoardAccessibility::announceTools() {
  for (int row = 0; row < static_cast<int>(controls_.tools.size()); ++row) {
    // checked_ remembers what was last announced, so moving the selection from row 2 to row 5
    // sends two events, one for each, and an unchanged selection sends none. It starts all false,
    // so the first call announces just the selected tool. It has eight places, which limits the
    // number of tools.
    const bool checked = shared_.sentaku == row + 1;
    if (checked == checked_[row]) continue;
    checked_[row] = checked;
    QAccessible::State changed;
    // This marks which state bit changed, not its new value: it is true for a tool that has just
    // been deselected as well. The new value comes from ToolAccessible::state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(controls_.tools[row], changed);
    QAccessible::updateAccessibility(&event);
  }
}

void BoardAccessibility::nameClock() {
  QString time = controls_.clock->text();
  // "Time: 0:01:23" becomes "0:01:23": the prefix is cut without its blank, which trimmed removes.
  // A text without the prefix is used whole.
  if (time.startsWith(kClockPrefix)) time = time.mid(kClockPrefix.size()).trimmed();
  setName(*controls_.clock, kClockName + QLatin1Char(' ') + time);
}

}  // namespace tavrelo
