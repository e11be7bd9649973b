#pragma once
// What a screen reader says about the main window, kept current as the game goes on.
//
// Every board cell is named by its place in the current numbering and what it shows:
// "3, 4 空き", "3, 4 Ａ", "3, 4 鏡 右上がり" inside the field; "左 4 から Ａ", "上 2 から なし"
// on the border (the side, the row's or column's number, who is seen from there). A
// coordinate row reads as one sentence, "Ａ の座標 3, 4" or "Ａ の座標 未入力", on its first
// label; the other four are left out of what is read. The tool buttons are a group of
// which the selected tool is the checked one, the mirror tools are named by their
// mirrors, and the clock reads "経過時間 0:01:23".
//
// The names follow what the window shows; they are brought up to date after every
// command, board press and clock tick, and a screen reader is told of each one that
// changes.

#include <QObject>
#include <array>
#include <span>

#include "game_state.h"

class QLabel;
class QPushButton;
class QWidget;

namespace tavrelo {

class BoardLabel;

struct NamedControls {
  std::span<BoardLabel* const> cells;   // bo(0..99), null at the corners
  std::span<QPushButton* const> tools;  // kigou(0..7)
  // The coordinate rows: "（", x, "，", y, "）".
  std::span<QLabel*const> L1, kix, L2, kiy, L3;
  QLabel* clock;
};

class BoardAccessibility : public QObject {
  Q_OBJECT
 public:
  // `window` holds the buttons, menu items, cells and timer whose use may change a name.
  BoardAccessibility(const Module1& shared, const NamedControls& controls, QWidget& window);

  void refresh();

 private:
  void nameCells();
  void nameRows();
  void announceTools();
  void nameClock();

  const Module1& shared_;
  NamedControls controls_;
  std::array<bool, 8> checked_{};
};

}  // namespace tavrelo
