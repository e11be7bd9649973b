#pragma once
// Every word a screen reader says about the main window, in one place: the board's
// cells, the coordinate rows, the tools and the clock.
//
// A cell is named by its place in the current numbering and what it shows: "3, 4 空き",
// "3, 4 Ａ", "3, 4 鏡 右上がり" inside the field; "左 4 から Ａ", "上 2 から なし" on the
// border (the side, the row's or column's number, who is seen from there). A coordinate
// row reads as one sentence, "Ａ の座標 3, 4" or "Ａ の座標 未入力"; the mirror tools are
// named by their mirrors, and the clock reads "経過時間 0:01:23". A new puzzle is told
// as "新しい問題が始まりました。". A side of the border reads as one sentence,
// "左: 1 なし, 2 Ｂ, …, 8 なし"; a tool chosen as "Ａ を選択"; a key or command that
// changes nothing says why in a few words.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <span>

#include "board.h"
#include "request.h"

namespace tavrelo {

class AccessibleNames {
  Q_DECLARE_TR_FUNCTIONS(AccessibleNames)
 public:
  // What a cell or a tool shows, in words where a sign would be read as punctuation.
  static QString content(int code);
  static QString cell(Cell c, int code, int jiku);
  static QString tool(int row);
  // `x` and `y` as the row shows them, plain digits or empty.
  static QString row(int row, const QString& x, const QString& y);
  // `time` as the clock writes it after "Time: ".
  static QString clock(const QString& time);
  static QString board();
  // Said when 開始, or a change of level or numbering, has started a puzzle.
  static QString newPuzzle();
  // After a change of level or numbering: the new puzzle with both, as the menus name them.
  static QString newPuzzle(const QString& level, const QString& numbering);
  // The views of border cell c's side, `seen` the codes shown along it from number 1 up.
  static QString side(Cell c, std::span<const std::int16_t, kInteriorSide> seen, int jiku);
  static QString chosen(int row);
  static QString why(Unchanged reason);
};

}  // namespace tavrelo
