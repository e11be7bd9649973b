#pragma once
// DesignedButton: the command button every window uses. The style draws it as usual;
// its caption keeps a few pixels clear of the frame at either side, with its letters
// drawn closer when the face makes it wider than that, and stands on the text layout's
// line box (text_layout.h).

#include <QPushButton>

#include "text_layout.h"

namespace tavrelo {

class DesignedButton : public QPushButton {
  Q_OBJECT
 public:
  DesignedButton(const QString& caption, QWidget* parent);

  // Where the style draws the caption, centred, and with what font.
  PlacedText caption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavrelo
