// The engine's view of the main window: the Display operations.
#include <QLabel>
#include <QPushButton>

#include "board_label.h"
#include "form1.h"
#include "form3.h"

namespace tavrelo {

QString Form1::qtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void Form1::setCellText(int x, int y, std::string_view text) {
  // The corners other than the template bo(0) have no cell to write.
  if (BoardLabel* cell = bo[boIndex(x, y)]) cell->setText(qtText(text));
}

void Form1::kesu() {
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      if (isCorner(x, y)) continue;
      // In creation mode the mirrors stay on the board.
      if (state_.ban[x][y] <= kPersonE || !state_.creating()) bo[boIndex(x, y)]->setText(QString());
    }
  // Row 7, the finish of creation mode, keeps its look.
  for (int r = 0; r < kToolSlots; ++r) {
    kix[r]->setText(QString());
    kiy[r]->setText(QString());
    setToolSize(r, 12);
  }
}

std::string Form1::coordinateText(int row, Axis axis) const {
  const QLabel* label = axis == Axis::X ? kix[row] : kiy[row];
  return label->text().toStdString();
}

void Form1::stopClock() { setClockInterval(0); }

void Form1::messageBox(std::string_view text, int style, std::string_view title) {
  platform_.messageBox(this, qtText(text), style, qtText(title));
}

void Form1::showResults() {
  // Loaded afresh for every showing and gone once closed.
  Form3 dialog(shared_, platform_, rankingDirectory_, this);
  platform_.showModal(dialog);
}

}  // namespace tavrelo
