#include "board_label.h"

#include <QMouseEvent>

namespace tavrelo {

BoardLabel::BoardLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {}

void BoardLabel::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit pressed(index_, event->button());
}

}  // namespace tavrelo
