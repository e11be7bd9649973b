/*
 * Turns design measurements, colours and UTF-8 text into the Qt values that widgets take, keeping
 * no state between calls.
 */
#include "widgets.h"

#include <QPalette>
#include <QWidget>
#include <cmath>

namespace tavrelo {

QRect pixelRect(double left, double top, double width, double height) {
  const int l = static_cast<int>(std::lround(left));
  const int t = static_cast<int>(std::lround(top));
  // For cells 10.4 wide starting at 0, the edges round to 0, 10 and 21, so the widths are 10 and
  // 11 with no gap.
  const int r = static_cast<int>(std::lround(left + width));
  const int b = static_cast<int>(std::lround(top + height));
  return QRect(l, t, r - l, b - t);
}

QColor bgrColor(std::uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString qtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void setColours(QWidget& widget, std::uint32_t back, std::uint32_t text) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, bgrColor(back));
  palette.setColor(QPalette::WindowText, bgrColor(text));
  widget.setPalette(palette);
  // Without this a child widget would leave its Window colour unpainted.
  widget.setAutoFillBackground(true);
}

}  // namespace tavrelo
