#pragma once
// Form4: the modal keypad dialog in which the player types a person's two coordinates.

#include <QDialog>

#include "game_state.h"
#include "platform.h"

namespace tavrelo {

class Form4 : public QDialog {
  Q_OBJECT
 public:
  // Loads the dialog for the person shared.sentaku, its top edge at mainWindow's bottom.
  // On 終了 with an accepted value it stores nyuryokux/nyuryokuy and is accepted;
  // closed any other way it is rejected and changes nothing.
  Form4(Module1& shared, Platform& platform, QWidget* mainWindow);

 private:
  Module1& shared_;
  Platform& platform_;
};

}  // namespace tavrelo
