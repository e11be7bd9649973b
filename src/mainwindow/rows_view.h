#pragma once
// RowsView: the eight coordinate rows beside the tool buttons as one widget. Row r shows
// "（", its x, "，", its y and "）", each in its designed box on its designed colour
// (the parts L1, kix, L2, kiy and L3 of the design), the texts placed as every designed
// label places them (text_layout.h). Rows 5 to 7 belong to creation mode and are shown
// only while it lasts. Between the rows the window's ground shows, and a press there or
// on a row goes to the window, as it went past the labels the rows once were.
//
// What a row shows is read from the game state alone (GameState::rows); the view keeps
// only what it last drew of each row, and draws again the rows it is told may differ.
//
// For a screen reader each row is one accessible text, named as one sentence
// (rows_accessible.h, made by the registered factory: the view does not know it), told of
// through the view's signals; its brackets and boxes are not read on their own.

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>

#include "game_state.h"
#include "text_layout.h"

namespace tavrelo {

class RowsView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 8;
  // A row's parts from the left.
  enum Part { kOpen, kX, kComma, kY, kClose };
  static constexpr int kParts = 5;

  // Placed where the designed rows stand on `parent`, showing the rows of `state`, which
  // outlives it; rows 0 to 4 shown.
  RowsView(QWidget& parent, const GameState& state);

  // Row `row` is drawn again where what it shows differs from what it last drew.
  void redraw(int row);
  QString text(int row, Part part) const;

  void setRowShown(int row, bool shown);
  bool rowShown(int row) const { return rows_[row].shown; }

  // Where a part stands in the view, and where its text is drawn in the part's own box.
  QRect partRect(int row, Part part) const { return rects_[row][part]; }
  PlacedText placedText(int row, Part part) const;
  static Qt::Alignment alignment(Part part);
  // The part's box in the view's parent, as its label stood there.
  QRect partGeometry(int row, Part part) const { return partRect(row, part).translated(pos()); }
  // All of a row's parts.
  QRect rowRect(int row) const;

  // What a screen reader reads for the row; it hears of a change when the row is drawn
  // again. Row 7, 終's, has no coordinates and no name.
  QString rowName(int row) const;

 signals:
  void rowShownChanged(int row);
  void rowNameChanged(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Row {
    CoordinateRow drawn;  // what the row last drew
    bool shown = false;
  };
  void updateMask();

  const GameState& state_;
  std::array<Row, kRows> rows_{};
  std::array<std::array<QRect, kParts>, kRows> rects_{};
  std::array<QString, kParts> captions_{};  // the brackets' and the comma's
  std::array<QFont, kParts> fonts_{};
};

}  // namespace tavrelo
