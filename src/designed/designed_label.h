#pragma once
// DesignedLabel: the label every window uses. It draws its plain text where the text
// layout puts it (text_layout.h), so a text stands the same with any Japanese gothic
// face, and it sizes itself on that layout's line box.

#include <QLabel>

#include "text_layout.h"

namespace tavrelo {

class DesignedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit DesignedLabel(QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  int heightForWidth(int width) const override;

  // Where a single line of text is drawn, with what font; drawText with the label's
  // alignment and Qt::TextDontClip.
  PlacedText placedText() const;

  // A text the player typed keeps its letters apart: too wide, it is clipped at the
  // label's edge instead of drawn with its letters closer, where they would overlap.
  void keepLetterSpacing() { tighten_ = false; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool tighten_ = true;
};

}  // namespace tavrelo
