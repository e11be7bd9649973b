#pragma once
// BoardLabel: one cell label bo(n) of the board. A press of any mouse button is
// reported with the cell's index, as the board's one MouseDown handler needs it.

#include <QLabel>

namespace tavrelo {

class BoardLabel : public QLabel {
  Q_OBJECT
 public:
  BoardLabel(int index, QWidget* parent);
  int index() const { return index_; }

 signals:
  void pressed(int index, Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int index_;
};

}  // namespace tavrelo
