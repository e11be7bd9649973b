#include "board_view.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "accessible_interface.h"
#include "accessible_names.h"
#include "designed_controls.h"
#include "form1_design.h"
#include "screen_reader_note.h"
#include "shown_cell.h"
#include "text_layout.h"
#include "widgets.h"

namespace tavrelo {

namespace {

constexpr int kFirst = 0;
constexpr int kLast = kBoardSize - 1;
constexpr int kSlashRow = kMirrorSlash - 1;
constexpr int kBackslashRow = kMirrorBackslash - 1;

// Places are computed in pixels with the fractions carried (15 twips to the pixel), and
// only the edges are rounded to whole pixels (placeOf): left = round(l) and
// width = round(l + w) - left. Rounding sizes instead would let the 24.8 px cells drift
// against their 27.8 px pitch; rounding edges keeps every gap between cells exactly
// 3 px while the cells are 24 or 25 px wide. Every designed edge is a whole number of
// twips, so none falls on half a pixel and the rounding of halves never matters.
// Cell (x, y) stands x pitches right of and y pitches above where the missing corner
// (0, 0) would be.
QRect designedCell(Cell c) {
  const design::Pixels cell = design::inPixels(design::bo.place);
  return placeOf(design::bo.place, c.x * (cell.width + design::kCellGap),
                 -c.y * (cell.height + design::kCellGap));
}

// Black stands out on the magenta border and the light-cyan field alike (contrast 6.7
// and 16.9 to 1); the white line inside it keeps the outline apart from a black glyph.
constexpr int kOutlineWidth = 2;
const QColor kOutline = Qt::black;
const QColor kOutlineInside = Qt::white;

// A frame `width` pixels wide along the inside of `r`.
void drawRing(QPainter& painter, const QRect& r, int width, const QColor& colour) {
  painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
  painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
  painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
  painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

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

BoardView::BoardView(QWidget& parent, const GameModel& game) : QWidget(&parent), game_(game) {
  setObjectName(QStringLiteral("bo"));
  setFont(gothicFont(design::bo.points));
  QRect all;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isShownCell(x, y)) all |= designedCell({x, y});
  setGeometry(all);
  QRegion cells;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isShownCell(x, y)) {
        rects_[boIndex(x, y)] = designedCell({x, y}).translated(-all.topLeft());
        cells += rects_[boIndex(x, y)];
      }
  // The board is only its cells: the gaps and corners are the window's ground, and 作成
  // stands where the top-left corner would be.
  setMask(cells);
  // Tab, not a click, brings the focus to the board: a mouse press leaves it where it was.
  setFocusPolicy(Qt::TabFocus);
  // Input methods hand full-width letters over as committed text.
  setAttribute(Qt::WA_InputMethodEnabled);
}

void BoardView::redraw(Cell c) { draw(c, shownCode(game_.state(), c)); }

void BoardView::draw(Cell c, std::int16_t code) {
  if (!isShownCell(c.x, c.y)) return;
  std::int16_t& drawn = drawn_[boIndex(c.x, c.y)];
  if (drawn == code) return;
  drawn = code;
  update(cellRect(c));
  tellNameChanged(c);
  if (hasFocus() && c.x == cursor_.x && c.y == cursor_.y) cursorCellChanged();
}

void BoardView::redraw() {
  for (int i = 0; i < kBoardSize * kBoardSize; ++i) redraw(cellOfIndex(i));
}

void BoardView::numberingChanged() {
  if (std::exchange(namedJiku_, game_.jiku()) == game_.jiku()) return;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isShownCell(x, y)) tellNameChanged({x, y});
}

QString BoardView::cellName(Cell c) const {
  return AccessibleNames::cell(c, shownCode(game_.state(), c), game_.jiku());
}

void BoardView::press(Cell c, Qt::MouseButton button) {
  if (isShownCell(c.x, c.y)) emit pressed(boIndex(c.x, c.y), button);
}

void BoardView::pressFromKeys(Cell c, Input source) {
  if (!isShownCell(c.x, c.y)) return;
  // A press on the border changes nothing: the keys read the side instead.
  if (!isInterior(c.x, c.y)) {
    noteForScreenReader(sideName(c));
    return;
  }
  if (!keyPress_) return;
  if (const Answer answer = keyPress_(c, source); !answer.changed())
    noteForScreenReader(AccessibleNames::why(answer.reason));
}

QString BoardView::sideName(Cell c) const {
  std::array<std::int16_t, kInteriorSide> seen{};
  for (int i = 0; i < kInteriorSide; ++i) {
    const int along = kInteriorMin + i;
    seen[i] = shownCode(game_.state(), inInterior(c.x) ? Cell{along, c.y} : Cell{c.x, along});
  }
  return AccessibleNames::side(c, seen, game_.jiku());
}

void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setPen(bgrColor(design::bo.fore));
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      if (!isShownCell(x, y)) continue;
      const QRect r = cellRect({x, y});
      if (!event->region().intersects(r)) continue;
      painter.fillRect(r, bgrColor(isInterior(x, y) ? design::kLightCyan : design::kMagenta));
      if (const std::int16_t code = shown({x, y}); code != kEmpty)
        drawPlaced(painter, r, font(), qtText(moji[code]), Qt::AlignCenter);
      if (cursorDrawn() && x == cursor_.x && y == cursor_.y) {
        drawRing(painter, r, kOutlineWidth, kOutline);
        drawRing(painter, r.adjusted(kOutlineWidth, kOutlineWidth, -kOutlineWidth, -kOutlineWidth),
                 1, kOutlineInside);
      }
    }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isShownCell(x, y) && cellRect({x, y}).contains(event->position().toPoint())) {
        event->accept();
        showCursor(false);
        press({x, y}, event->button());
        return;
      }
  event->ignore();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  if (keyPress(*event))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

void BoardView::inputMethodEvent(QInputMethodEvent* event) {
  typed(event->commitString());
  event->accept();
}

QVariant BoardView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // An input method puts its window beside the cursor's cell.
  if (query == Qt::ImCursorRectangle) return QRectF(cellRect(cursor_));
  return QWidget::inputMethodQuery(query);
}

void BoardView::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
    cursorShown_ = true;
  update(cellRect(cursor_));
  QWidget::focusInEvent(event);
  // After the focus event Qt sends for the board itself, so that the cell is what a
  // screen reader takes as focused.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) tellCursorFocused();
      },
      Qt::QueuedConnection);
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  update(cellRect(cursor_));
  QWidget::focusOutEvent(event);
}

bool BoardView::keyPress(const QKeyEvent& event) {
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
      if (!event.isAutoRepeat()) pressCursorCell(Input::PutKey);
      return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (!event.isAutoRepeat()) pressCursorCell(Input::EraseKey);
      return true;
    case Qt::Key_T:
      if (!event.isAutoRepeat()) readClock();
      return true;
    default: return !event.isAutoRepeat() && typed(event.text());
  }
}

bool BoardView::windowKey(const QKeyEvent& event) {
  if (!plain(event.modifiers()) || event.isAutoRepeat()) return false;
  if (event.key() == Qt::Key_T) {
    readClock();
    return true;
  }
  return typed(event.text(), false);
}

void BoardView::readClock() {
  if (readClock_) noteForScreenReader(readClock_());
}

// Letters choose the persons, the slashes the mirrors. Compatibility normalisation makes
// the full-width forms an input method commits ("Ａ", "ｂ", "／", "＼") their plain
// letters; the yen sign is the backslash key of a Japanese keyboard. An input method in
// full-width mode commits the Space key as an ideographic space: it presses too.
bool BoardView::typed(const QString& text, bool onBoard) {
  bool used = false;
  for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
    const char32_t u = c.toUpper().unicode();
    // Elsewhere in the window the board's cursor stays as it is.
    const auto choose = [&](int row) {
      return onBoard ? chooseTool(row) : chooseTool_ && chooseTool_(row);
    };
    if (u >= U'A' && u <= U'E')
      used = choose(static_cast<int>(u - U'A')) || used;
    else if (u == U'/')
      used = choose(kSlashRow) || used;
    else if (u == U'\\' || u == U'\u00A5')
      used = choose(kBackslashRow) || used;
    else if (u == U' ' && onBoard) {
      pressCursorCell(Input::PutKey);
      used = true;
    }
  }
  return used;
}

bool BoardView::chooseTool(int row) {
  if (!chooseTool_) return false;
  // The cursor shows before the tool's handler runs, as it does for a press.
  const bool before = cursorShown_;
  showCursor(true);
  if (chooseTool_(row)) return true;
  showCursor(before);
  return false;
}

void BoardView::pressCursorCell(Input source) {
  showCursor(true);
  const bool hadFocus = hasFocus();
  pressFromKeys(cursor_, source);
  // A press may open the keypad; when it has closed, the focus comes back to the board.
  if (hadFocus) setFocus(Qt::OtherFocusReason);
}

void BoardView::moveTo(Cell to) {
  showCursor(true);
  // At the edge the cell is said again, so that the key is not met with silence.
  if (to.x == cursor_.x && to.y == cursor_.y) {
    renewCursorCell();
    return;
  }
  update(cellRect(cursor_));
  cursor_ = to;
  update(cellRect(cursor_));
  if (hasFocus()) tellCursorFocused();
}

void BoardView::showCursor(bool drawn) {
  if (cursorShown_ == drawn) return;
  cursorShown_ = drawn;
  update(cellRect(cursor_));
}

// Orca ignores a change of a label's name and reads a cell only when the focus comes to
// it: the changed cell is shown to it as a new object that takes the focus. Once, after
// the press: a move empties one cell and fills another, and 開始 rewrites every cell.
void BoardView::cursorCellChanged() {
  if (std::exchange(cursorCellPending_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        cursorCellPending_ = false;
        renewCursorCell();
      },
      Qt::QueuedConnection);
}

void BoardView::renewCursorCell() {
  if (!hasFocus()) return;
  readyForScreenReader(*this);
  emit cursorCellRenewed(cursor_);
}

void BoardView::tellNameChanged(Cell c) {
  readyForScreenReader(*this);
  emit cellNameChanged(c);
}

void BoardView::tellCursorFocused() {
  readyForScreenReader(*this);
  emit cursorFocused(cursor_);
}

}  // namespace tavrelo
