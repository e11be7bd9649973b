#pragma once
// BoardLabel: one cell label bo(n) of the board. A press of any mouse button is
// reported with the cell's index, as the board's one MouseDown handler needs it; a
// press from the keyboard is reported the same way. The keyboard cursor is an outline
// drawn over the cell while it stands there.

#include "designed_label.h"

namespace tavrelo {

class BoardLabel : public DesignedLabel {
  Q_OBJECT
 public:
  BoardLabel(int index, QWidget* parent);
  int index() const { return index_; }

  // What a press of `button` on this cell reports.
  void press(Qt::MouseButton button);

  void setCursorDrawn(bool drawn);
  bool cursorDrawn() const { return cursorDrawn_; }

 signals:
  void pressed(int index, Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  bool cursorDrawn_ = false;
};

}  // namespace tavrelo
