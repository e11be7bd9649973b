#include "designed_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

#include "focus_mark.h"

namespace tavrelo {

namespace {

// Pixels the caption keeps clear of the frame on either side beyond the text layout's
// own spare pixel: a face whose punctuation is a full em wide would run "開始：初級"
// from edge to edge of its button; its letters are drawn closer instead.
constexpr int kCaptionSideRoom = 2;

}  // namespace

DesignedButton::DesignedButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  markKeyboardFocus(*this);
}

PlacedText DesignedButton::caption() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const QRect room = contents.adjusted(kCaptionSideRoom, 0, -kCaptionSideRoom, 0);
  PlacedText placed = placeText(font(), text(), room, Qt::AlignCenter);
  // The style centres the caption itself on its advance, and closer letters end it with
  // one letter's spacing the ink does not take: half of that brings the ink back to the
  // middle. Up or down, only the line box moves it.
  const double dx = placed.font.letterSpacing() / 2;
  const double dy = placed.rect.top() - contents.top();
  placed.rect =
      contents.translated(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
  return placed;
}

void DesignedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  QStyleOptionButton label = option;
  const PlacedText placed = caption();
  // The frame, then the caption alone.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  label.rect = placed.rect.toRect();
  label.fontMetrics = QFontMetrics(placed.font);
  painter.setFont(placed.font);
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

}  // namespace tavrelo
