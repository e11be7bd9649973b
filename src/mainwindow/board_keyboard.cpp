#include "board_keyboard.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "board_label.h"

namespace tavrelo {

namespace {

constexpr int kFirst = 0;
constexpr int kLast = kBoardSize - 1;
constexpr int kSlashRow = kMirrorSlash - 1;
constexpr int kBackslashRow = kMirrorBackslash - 1;

// One step in a direction; at the edge of the board, and before a corner, the cursor
// stays: the corners hold nothing, and a border row or column ends where its cells do.
Cell step(Cell from, int dx, int dy) {
  const Cell to{from.x + dx, from.y + dy};
  return isShownCell(to.x, to.y) ? to : from;
}

// The first or last coordinate along the row or column at `line`. The border rows and
// columns have no cells at the corners, so they end one cell earlier.
int lineEnd(int line, bool last) {
  const int end = inInterior(line) ? kFirst : kInteriorMin;
  return last ? kLast - end : end;
}

// Movement keys take Shift and the keypad; shortcuts with Ctrl, Alt or Meta are not the
// board's.
bool plain(Qt::KeyboardModifiers modifiers) {
  return (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

}  // namespace

BoardKeyboard::BoardKeyboard(std::span<BoardLabel* const> cells,
                             std::span<QPushButton* const> tools, QObject* parent)
    : QObject(parent), cells_(cells), tools_(tools) {
  QWidget* previous = tools_.back();
  for (BoardLabel* label : cells_) {
    if (!label) continue;
    if (const Cell c = cellOfIndex(label->index()); !isShownCell(c.x, c.y)) continue;
    label->installEventFilter(this);
    // Input methods hand full-width letters over as committed text.
    label->setAttribute(Qt::WA_InputMethodEnabled);
    label->setFocusPolicy(Qt::NoFocus);
    QWidget::setTabOrder(previous, label);
    previous = label;
  }
  // Tab, not a click, brings the focus to the board: a mouse press leaves it where it was.
  cell(cursor_)->setFocusPolicy(Qt::TabFocus);
}

BoardLabel* BoardKeyboard::cell(Cell c) const { return cells_[boIndex(c.x, c.y)]; }

bool BoardKeyboard::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (keyPress(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
      }
      return false;
    case QEvent::InputMethod: {
      auto& input = static_cast<QInputMethodEvent&>(*event);
      typed(input.commitString());
      input.accept();
      return true;
    }
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) shown_ = true;
      updateCursor();
      return false;
    }
    case QEvent::FocusOut: updateCursor(); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: showCursor(false); return false;
    default: return false;
  }
}

bool BoardKeyboard::keyPress(const QKeyEvent& event) {
  if (!plain(event.modifiers())) return false;
  const Cell at = cursor_;
  switch (event.key()) {
    case Qt::Key_Left: moveTo(step(at, -1, 0)); return true;
    case Qt::Key_Right: moveTo(step(at, 1, 0)); return true;
    case Qt::Key_Up: moveTo(step(at, 0, 1)); return true;
    case Qt::Key_Down: moveTo(step(at, 0, -1)); return true;
    case Qt::Key_Home: moveTo({lineEnd(at.y, false), at.y}); return true;
    case Qt::Key_End: moveTo({lineEnd(at.y, true), at.y}); return true;
    // The y axis grows upwards: PageUp goes to the top of the column.
    case Qt::Key_PageUp: moveTo({at.x, lineEnd(at.x, true)}); return true;
    case Qt::Key_PageDown: moveTo({at.x, lineEnd(at.x, false)}); return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A held key would press again and again, into the keypad the first press opens.
      if (!event.isAutoRepeat()) pressCursorCell(Qt::LeftButton);
      return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (!event.isAutoRepeat()) pressCursorCell(Qt::RightButton);
      return true;
    default: return !event.isAutoRepeat() && typed(event.text());
  }
}

// Letters choose the persons, the slashes the mirrors. Compatibility normalisation makes
// the full-width forms an input method commits ("Ａ", "ｂ", "／", "＼") their plain
// letters; the yen sign is the backslash key of a Japanese keyboard. An input method in
// full-width mode commits the Space key as an ideographic space: it presses too.
bool BoardKeyboard::typed(const QString& text) {
  bool used = false;
  for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
    const char32_t u = c.toUpper().unicode();
    if (u >= U'A' && u <= U'E')
      used = chooseTool(static_cast<int>(u - U'A')) || used;
    else if (u == U'/')
      used = chooseTool(kSlashRow) || used;
    else if (u == U'\\' || u == U'\u00A5')
      used = chooseTool(kBackslashRow) || used;
    else if (u == U' ') {
      pressCursorCell(Qt::LeftButton);
      used = true;
    }
  }
  return used;
}

// A tool is chosen by clicking its button, and only a button that is shown: the mirrors
// are tools of the creation mode alone.
bool BoardKeyboard::chooseTool(int row) {
  QPushButton* button = tools_[row];
  if (button->isHidden()) return false;
  showCursor(true);
  button->click();
  return true;
}

void BoardKeyboard::pressCursorCell(Qt::MouseButton button) {
  showCursor(true);
  BoardLabel* pressed = cell(cursor_);
  const bool hadFocus = pressed->hasFocus();
  pressed->press(button);
  // A press may open the keypad; when it has closed, the focus comes back to the board.
  if (hadFocus) pressed->setFocus(Qt::OtherFocusReason);
}

void BoardKeyboard::moveTo(Cell to) {
  showCursor(true);
  BoardLabel* from = cell(cursor_);
  BoardLabel* next = cell(to);
  if (next == from) return;
  cursor_ = to;
  from->setCursorDrawn(false);
  next->setFocusPolicy(Qt::TabFocus);
  const bool hadFocus = from->hasFocus();
  if (hadFocus) next->setFocus(Qt::OtherFocusReason);
  from->setFocusPolicy(Qt::NoFocus);
  updateCursor();
}

void BoardKeyboard::showCursor(bool shown) {
  shown_ = shown;
  updateCursor();
}

void BoardKeyboard::updateCursor() {
  BoardLabel* at = cell(cursor_);
  at->setCursorDrawn(shown_ && at->hasFocus());
}

}  // namespace tavrelo
