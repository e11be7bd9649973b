#include "form2.h"

namespace tavrelo {

Form2::Form2(QWidget* parent) : QWidget(parent) {}

}  // namespace tavrelo
