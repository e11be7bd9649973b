#include "board_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrelo {

namespace {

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

}  // namespace

BoardLabel::BoardLabel(int index, QWidget* parent) : DesignedLabel(parent), index_(index) {}

void BoardLabel::press(Qt::MouseButton button) { emit pressed(index_, button); }

void BoardLabel::setCursorDrawn(bool drawn) {
  if (cursorDrawn_ == drawn) return;
  cursorDrawn_ = drawn;
  update();
}

void BoardLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  press(event->button());
}

void BoardLabel::paintEvent(QPaintEvent* event) {
  DesignedLabel::paintEvent(event);
  if (!cursorDrawn_) return;
  QPainter painter(this);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(kOutlineWidth, kOutlineWidth, -kOutlineWidth, -kOutlineWidth);
  drawRing(painter, outer, kOutlineWidth, kOutline);
  drawRing(painter, inner, 1, kOutlineInside);
}

}  // namespace tavrelo
