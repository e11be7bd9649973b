#include "designed_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace tavrelo {

namespace {

// QLabel sizes itself on the face's own line height; this takes the layout's instead.
QSize onLineBox(QSize size, const QFont& font) {
  if (size.isValid()) size.rheight() += lineBox(font).pixelHeight() - QFontMetrics(font).height();
  return size;
}

}  // namespace

DesignedLabel::DesignedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QSize DesignedLabel::sizeHint() const {
  return wordWrap() ? QLabel::sizeHint() : onLineBox(QLabel::sizeHint(), font());
}

QSize DesignedLabel::minimumSizeHint() const {
  return wordWrap() ? QLabel::minimumSizeHint() : onLineBox(QLabel::minimumSizeHint(), font());
}

int DesignedLabel::heightForWidth(int width) const {
  if (!wordWrap()) return QLabel::heightForWidth(width);
  const QMargins margins = contentsMargins();
  return static_cast<int>(
             std::ceil(wrappedHeight(font(), text(), width - margins.left() - margins.right()))) +
         margins.top() + margins.bottom();
}

PlacedText DesignedLabel::placedText() const {
  return placeText(font(), text(), contentsRect(), alignment(), tighten_);
}

void DesignedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QRect box = contentsRect();
  if (wordWrap()) {
    drawWrapped(painter, box, text());
    return;
  }
  const PlacedText placed = placedText();
  painter.setFont(placed.font);
  // The text may stand beside the rectangle it was placed by; the label's own edges clip it.
  painter.drawText(placed.rect, static_cast<int>(alignment()) | Qt::TextDontClip, text());
}

}  // namespace tavrelo
