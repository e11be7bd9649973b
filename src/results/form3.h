#pragma once
// Form3: the modal results window (five best per category, the run bests, this time).

#include <QDialog>
#include <QString>

#include "game_state.h"
#include "platform.h"

namespace tavrelo {

class Form3 : public QDialog {
  Q_OBJECT
 public:
  // Loads the window: reads the ranking file in `directory` and merges shared.kiroku.
  Form3(Module1& shared, Platform& platform, const QString& directory, QWidget* parent);

 private:
  Module1& shared_;
  Platform& platform_;
};

}  // namespace tavrelo
