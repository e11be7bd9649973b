#include "designed_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>


namespace tavrelo {

DesignedButton::DesignedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

PlacedText DesignedButton::caption() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  PlacedText placed = placeText(font(), text(), contents, Qt::AlignCenter);
  // The style centres the caption itself; only the line box moves it up or down.
  placed.rect = contents.translated(0, static_cast<int>(std::lround(placed.rect.top() - contents.top())));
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
