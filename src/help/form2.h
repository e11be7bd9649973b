#pragma once
// Form2: the modeless help window; 戻る hides it.

#include <QWidget>

namespace tavrelo {

class Form2 : public QWidget {
  Q_OBJECT
 public:
  explicit Form2(QWidget* parent = nullptr);
};

}  // namespace tavrelo
