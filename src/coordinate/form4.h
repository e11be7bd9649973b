#pragma once
// Form4: the modal keypad dialog in which the player types a person's two coordinates.
//
// From the keyboard: Enter (either one) presses 終了 wherever the focus is, except an
// auto-repeated one, which is the key that opened the keypad still held down; a key
// button pressed from the keyboard tells a screen reader the box's new value.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "game_state.h"
#include "platform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrelo {

class Form4 : public QDialog {
  Q_OBJECT
 public:
  // Loads the dialog for the person shared.sentaku, its top edge at mainWindow's bottom.
  // On 終了 with an accepted value it stores nyuryokux/nyuryokuy and is accepted;
  // closed any other way it is rejected and changes nothing.
  Form4(Module1& shared, Platform& platform, QWidget* mainWindow);

  // The box the keypad writes into: 0 = x (Text_0), 1 = y (Text_1).
  std::int16_t genzai() const { return genzai_; }

  static constexpr int kKeyCount = 14;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void orderTabs();
  void load(QWidget* mainWindow);

  void clickC(int index);
  void clickOwari();
  // The range box; once it has closed, `box` is emptied and `then` called.
  void refuse(int box, std::function<void()> then = {});
  void sayValue();

  Module1& shared_;
  Platform& platform_;
  std::int16_t genzai_ = 0;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  std::array<QLineEdit*, 2> text_{};
  std::array<QPushButton*, kKeyCount> c_{};
  QPushButton* owari_ = nullptr;
  bool mousePressed_ = false;  // the last press on a key button was the mouse's
};

}  // namespace tavrelo
